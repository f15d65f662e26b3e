// The kinds of failure the user is told of, their messages, and the text of a
// report. An operation that fails sets ErrorKind and shows nothing; its caller
// decides whether to report it, with which JC code (see reporterror.h).
#pragma once

#include <cstddef>
#include <cstdint>

// 0 is two things: the value at start, before anything has failed, and the
// kind of the failure that can come first of all, a program file not named
// KORVELT.EXE. Every failure that is reported sets its kind first, so a
// report never shows the start value; but ErrorKind alone cannot tell that
// nothing has failed.
enum : uint8_t {
    ErrorBadProgramName = 0,
    ErrorDataFileRead = 1,
    ErrorDataFileWrite = 2,
    ErrorDataFileInvalid = 3,
    ErrorCatalogueFull = 4,
    ErrorOutOfMemory = 9,
};

// The kind of the last failure; 0 at start (see above), overwritten by each
// failure and never cleared.
extern uint8_t ErrorKind;

// JC codes: the low 16 bits are always 0xAD; bit 16 asks the reporter to close
// the window that owned the message.
constexpr uint32_t JcCode = 0xAD;
constexpr uint32_t JcCloseFlag = 0x10000;

constexpr size_t ErrorMessageSize = 256;

// The message of an error kind; an empty text for a value no failure sets.
const char* ErrorKindMessage(uint8_t kind);

// "<message>。\r\n[JC:XXXXXXXX]" into a buffer of ErrorMessageSize bytes.
void FormatErrorMessage(char* buffer, uint8_t kind, uint32_t jcCode);
