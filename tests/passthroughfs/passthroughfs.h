/* What the test file systems share: a backing folder served as it is. The
 * calls here pass straight through to the backing; each file system keeps
 * its own reads, writes and changes of names, and wraps these where it must
 * (crashfs fails every change once its disk has lost its power). */
#ifndef KORVELT_PASSTHROUGHFS_H
#define KORVELT_PASSTHROUGHFS_H

#define FUSE_USE_VERSION 31

#include <fuse.h>
#include <limits.h>
#include <sys/types.h>

/* The backing folder, an absolute path without a trailing slash; set by
 * SetBacking before the mount. */
extern char backing[PATH_MAX];

/* The backing folder from a path given on the command line; 0 when it
 * cannot be resolved. */
int SetBacking(const char *path);

/* The backing path of a path of the file system, into full (PATH_MAX);
 * -ENAMETOOLONG where it does not fit. */
int Backing(const char *path, char *full);

/* Declares full, the backing path of path, or returns the error. */
#define BACKING(path, full)                 \
    char full[PATH_MAX];                    \
    do {                                    \
        int tooLong = Backing(path, full);  \
        if (tooLong != 0)                   \
            return tooLong;                 \
    } while (0)

/* A system call's result as FUSE takes it: 0, or minus its errno. */
int Result(int result);

int PassGetAttr(const char *path, struct stat *st, struct fuse_file_info *fi);
int PassAccess(const char *path, int mask);
int PassReadDir(const char *path, void *buffer, fuse_fill_dir_t fill, off_t offset,
                struct fuse_file_info *fi, enum fuse_readdir_flags flags);
int PassChMod(const char *path, mode_t mode, struct fuse_file_info *fi);
int PassChOwn(const char *path, uid_t uid, gid_t gid, struct fuse_file_info *fi);
int PassUTimens(const char *path, const struct timespec times[2], struct fuse_file_info *fi);
int PassStatFs(const char *path, struct statvfs *st);
int PassSetXAttr(const char *path, const char *name, const char *value, size_t size, int flags);
int PassGetXAttr(const char *path, const char *name, char *value, size_t size);
int PassListXAttr(const char *path, char *list, size_t size);
int PassRemoveXAttr(const char *path, const char *name);

/* Mounts the file system at mountpoint, single-threaded, under the name
 * fsname, and serves it; returns once the file system answers (fuse_main's
 * result). `umount MOUNTPOINT` ends it. */
int Serve(const char *program, const char *fsname, const char *mountpoint,
          const struct fuse_operations *operations);

#endif
