// Resource and control identifiers of KORVELT. The numbers are the program's
// own and fixed: dialogs, menus and string resources are looked up by them.
// Included by the .rc scripts and by C++; keep it to #defines.
#pragma once

// ---- Program-wide ---------------------------------------------------------
#define IDI_KORVELT             121   // program icon, 16 x 16 and 32 x 32
#define IDR_MAIN                106   // main menu bar and accelerator table

// ---- Main window children -------------------------------------------------
#define IDC_TOOLBAR             101
#define IDC_CATALOGUE_LIST      102

// ---- Commands (also the string resources of the toolbar tooltips) ---------
#define IDM_EDIT_RECORD         40001 // ﾃﾞｰﾀ設定
#define IDM_DELETE_RECORDS      40002 // ﾃﾞｰﾀの削除
#define IDM_COPY_RECORDS        40003 // ﾃﾞｰﾀの複写
#define IDM_ABOUT               40005 // ﾊﾞｰｼﾞｮﾝ情報
#define IDM_SAVE_CATALOGUE      40009 // 保存, Ctrl+S
#define IDM_EXIT                40012 // ｱﾌﾟﾘｹｰｼｮﾝの終了
#define IDM_PRINT_LIST          40015 // 一覧表印刷
#define IDM_PRINT_SEALS         40016 // ｼｰﾙ印刷
#define IDM_SHEET_SETTINGS      40017 // 用紙設定
#define IDM_EXPORT_CSV          40018 // CSV形式で書き出し
#define IDM_IMPORT_CSV          40019 // CSV形式から追加
#define IDM_FIND                40020 // 検索, Ctrl+F
#define IDM_FIND_NEXT           40021 // 次を検索, F3

// ---- Record editor, dialog 101 --------------------------------------------
#define IDD_RECORD_EDITOR       101
#define IDC_EDIT_TITLE1         1000
#define IDC_EDIT_TITLE2         1008
#define IDC_EDIT_CONTENTS1      1001
#define IDC_EDIT_CONTENTS2      1009
#define IDC_EDIT_CONTENTS3      1010
#define IDC_EDIT_CONTENTS4      1011
#define IDC_EDIT_CONTENTS5      1015
#define IDC_EDIT_CONTENTS6      1016
#define IDC_EDIT_CONTENTS7      1017
#define IDC_EDIT_CONTENTS8      1018
#define IDC_EDIT_CATEGORY       1002  // list box
#define IDC_EDIT_HOURS          1003  // number edit, buddy of IDC_SPIN_HOURS
#define IDC_SPIN_HOURS          1056
#define IDC_EDIT_YEAR           1004  // number edit, buddy of IDC_SPIN_YEAR
#define IDC_SPIN_YEAR           1057
#define IDC_EDIT_FORMAT         1012  // drop-down list
#define IDC_EDIT_SOURCE         1007  // drop-down list
#define IDC_EDIT_PREVIOUS       1005  // ≪前へ(&P)
#define IDC_EDIT_NEXT           1006  // 次へ(&N)≫
// The close button is IDCANCEL (2); the dialog has no IDOK control.

// ---- Seal print, dialog 103 -----------------------------------------------
#define IDD_SEAL_PRINT          103
#define IDC_SEAL_SHEET          1030  // sorted drop-down list of sheet names
#define IDC_SEAL_CURRENT        1070  // 現在のﾃｰﾌﾟ(&T): the current tape (radio)
#define IDC_SEAL_SELECTED       1071  // 選択したﾃｰﾌﾟ(&S): the list's selected tapes (radio)
#define IDC_SEAL_START_EDIT     1072  // the set to start at, buddy of IDC_SEAL_START_SPIN
#define IDC_SEAL_START_SPIN     1073
#define IDC_SEAL_SET_COUNT      1074  // "/ N": the sets of the chosen sheet
#define IDC_SEAL_CHECK1         1055  // タイトル１
#define IDC_SEAL_CHECK2         1052  // タイトル２
#define IDC_SEAL_CHECK3         1056  // 内容
#define IDC_SEAL_FONT1          3
#define IDC_SEAL_COLOR1         4
#define IDC_SEAL_FONT2          7
#define IDC_SEAL_COLOR2         8
#define IDC_SEAL_FONT3          9
#define IDC_SEAL_COLOR3         10
#define IDC_SEAL_PRINT          1021  // 印刷(&P)
#define IDC_SEAL_PREVIEW1       1015
#define IDC_SEAL_PREVIEW2       1022
#define IDC_SEAL_PREVIEW3       1019
// The close button is IDCANCEL (2).

// ---- Sheet settings, dialog 105 -------------------------------------------
#define IDD_SHEET_SETTINGS      105
#define IDC_SHEET_NAME          1030  // drop-down combo box with edit field
#define IDC_SHEET_SAVE          1034  // 保存(&W)
#define IDC_SHEET_DELETE        1035  // 削除(&R)
#define IDC_SHEET_TESTPRINT     1051  // 試し印刷(&T)
// Field edits and their up-downs, by layout byte.
#define IDC_SHEET_EDIT0         1025
#define IDC_SHEET_SPIN0         1040
#define IDC_SHEET_EDIT1         1026
#define IDC_SHEET_SPIN1         1043
#define IDC_SHEET_EDIT2         1036
#define IDC_SHEET_SPIN2         1045
#define IDC_SHEET_EDIT3         1027
#define IDC_SHEET_SPIN3         1041
#define IDC_SHEET_EDIT4         1028
#define IDC_SHEET_SPIN4         1044
#define IDC_SHEET_EDIT5         1037
#define IDC_SHEET_SPIN5         1042
#define IDC_SHEET_EDIT6         1029
#define IDC_SHEET_SPIN6         1046
#define IDC_SHEET_EDIT7         1031
#define IDC_SHEET_SPIN7         1047
#define IDC_SHEET_EDIT8         1038
#define IDC_SHEET_SPIN8         1048
#define IDC_SHEET_EDIT9         1032
#define IDC_SHEET_SPIN9         1049
#define IDC_SHEET_EDIT10        1033
#define IDC_SHEET_SPIN10        1050
// The grid of sets (面付け), by grid byte: sets across, sets down, pitch
// across, pitch down.
#define IDC_SHEET_GRID_EDIT0    1060
#define IDC_SHEET_GRID_SPIN0    1061
#define IDC_SHEET_GRID_EDIT1    1062
#define IDC_SHEET_GRID_SPIN1    1063
#define IDC_SHEET_GRID_EDIT2    1064
#define IDC_SHEET_GRID_SPIN2    1065
#define IDC_SHEET_GRID_EDIT3    1066
#define IDC_SHEET_GRID_SPIN3    1067
// 定規の寸法で印刷(&M): the layout prints ruler millimetres (checked) or by
// the older rule of the copies that stored it without the mark.
#define IDC_SHEET_RULER         1080
// The default printer's own correction (ﾌﾟﾘﾝﾀｰの位置補正), across and down in
// tenths of a millimetre, each edit with its up-down; and the printer's name.
#define IDC_SHEET_CORRECT_EDIT0 1081
#define IDC_SHEET_CORRECT_SPIN0 1082
#define IDC_SHEET_CORRECT_EDIT1 1083
#define IDC_SHEET_CORRECT_SPIN1 1084
#define IDC_SHEET_PRINTER_NAME  1085
// The close button is IDCANCEL (2), the default button.

// ---- Print progress, dialog 114 (a job of several pages) -------------------
#define IDD_PRINT_PROGRESS      114
#define IDC_PROGRESS_TEXT       1110  // "全N枚中 n枚目を印刷しています。"
// 中止 is IDCANCEL (2), so Esc and the close box stop the job too.

// ---- About box, dialog 108 ------------------------------------------------
#define IDD_ABOUT               108
#define IDC_ABOUT_TEXT          1035
// The OK button is IDOK (1).

// ---- 検索 (find), dialog 110 ---------------------------------------------
#define IDD_FIND                110
#define IDC_FIND_TEXT           1090  // the text to look for; no other dialog holds 1090
// 次を検索 is IDOK (1), the default button; キャンセル IDCANCEL (2).

#ifndef IDC_STATIC
#define IDC_STATIC              (-1)
#endif
