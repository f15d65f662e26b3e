/* The calls the test file systems pass straight through to their backing
 * folder. */
#define _GNU_SOURCE

#include "passthroughfs/passthroughfs.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/xattr.h>
#include <unistd.h>

/* Turns path-based FUSE requests into the matching system calls on the backing folder. BACKING
   builds the host path in a local buffer or makes the handler return -ENAMETOOLONG; the handler
   then runs its call and gives FUSE 0, a byte count or minus errno. PassGetAttr, PassChMod,
   PassChOwn and PassUTimens use the descriptor in fi->fh instead when they are given an open file.
   SetBacking must fill this buffer before the first request, since Backing puts it in front of
   each path. */
char backing[PATH_MAX];

int SetBacking(const char *path)
{
    return realpath(path, backing) != NULL;
}

int Backing(const char *path, char *full)
{
    /* snprintf returns the length it wanted, without the NUL, so a result equal to PATH_MAX
       already means a cut path: of 4096 bytes, 4095 characters fit. */
    if (snprintf(full, PATH_MAX, "%s%s", backing, path) >= PATH_MAX)
        return -ENAMETOOLONG;
    return 0;
}

int Result(int result)
{
    /* Any result but -1 becomes 0, so calls that return a byte count must not go through here. */
    return result == -1 ? -errno : 0;
}

int PassGetAttr(const char *path, struct stat *st, struct fuse_file_info *fi)
{
    if (fi != NULL)
        return Result(fstat((int)fi->fh, st));
    BACKING(path, full);
    /* lstat describes a symbolic link itself; stat would report its target's type and size
       instead. */
    return Result(lstat(full, st));
}

int PassAccess(const char *path, int mask)
{
    BACKING(path, full);
    return Result(access(full, mask));
}

int PassReadDir(const char *path, void *buffer, fuse_fill_dir_t fill, off_t offset,
                struct fuse_file_info *fi, enum fuse_readdir_flags flags)
{
    (void)offset;
    (void)fi;
    (void)flags;
    BACKING(path, full);
    DIR *dir = opendir(full);
    if (dir == NULL)
        return -errno;
    for (struct dirent *entry = readdir(dir); entry != NULL; entry = readdir(dir)) {
        struct stat st = {0};
        st.st_ino = entry->d_ino;
        /* DTTOIF shifts the entry type to where st_mode keeps it: DT_DIR, 4, becomes 0040000. The
           permission bits stay 0. */
        st.st_mode = (mode_t)DTTOIF(entry->d_type);
        /* Offset 0 tells FUSE that the whole listing comes in one call, which is why the offset
           parameter is ignored. */
        if (fill(buffer, entry->d_name, &st, 0, 0) != 0)
            break;
    }
    closedir(dir);
    return 0;
}

int PassChMod(const char *path, mode_t mode, struct fuse_file_info *fi)
{
    if (fi != NULL)
        return Result(fchmod((int)fi->fh, mode));
    BACKING(path, full);
    return Result(chmod(full, mode));
}

int PassChOwn(const char *path, uid_t uid, gid_t gid, struct fuse_file_info *fi)
{
    if (fi != NULL)
        return Result(fchown((int)fi->fh, uid, gid));
    BACKING(path, full);
    return Result(lchown(full, uid, gid));
}

int PassUTimens(const char *path, const struct timespec times[2], struct fuse_file_info *fi)
{
    if (fi != NULL)
        return Result(futimens((int)fi->fh, times));
    BACKING(path, full);
    return Result(utimensat(AT_FDCWD, full, times, AT_SYMLINK_NOFOLLOW));
}

int PassStatFs(const char *path, struct statvfs *st)
{
    BACKING(path, full);
    return Result(statvfs(full, st));
}

int PassSetXAttr(const char *path, const char *name, const char *value, size_t size, int flags)
{
    BACKING(path, full);
    return Result(lsetxattr(full, name, value, size, flags));
}

int PassGetXAttr(const char *path, const char *name, char *value, size_t size)
{
    BACKING(path, full);
    const ssize_t got = lgetxattr(full, name, value, size);
    /* Success is the attribute's length, which FUSE needs, so Result cannot be used. With size 0
       the call only measures. */
    return got == -1 ? -errno : (int)got;
}

int PassListXAttr(const char *path, char *list, size_t size)
{
    BACKING(path, full);
    const ssize_t got = llistxattr(full, list, size);
    return got == -1 ? -errno : (int)got;
}

int PassRemoveXAttr(const char *path, const char *name)
{
    BACKING(path, full);
    return Result(lremovexattr(full, name));
}

int Serve(const char *program, const char *fsname, const char *mountpoint,
          const struct fuse_operations *operations)
{
    char option[64];
    snprintf(option, sizeof option, "fsname=%s", fsname);
    char *arguments[] = {(char *)program, "-s", "-o", option, (char *)mountpoint, NULL};
    return fuse_main(5, arguments, operations, NULL);
}
