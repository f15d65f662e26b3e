/* A file system for tests: every file and folder of a backing folder as it
 * is there, except that each read of the one file with a given name fails
 * with an I/O error from a given byte on, as a failing disk, USB stick or
 * network share would. Reads below that byte, and every write, go to the
 * backing file, so what a program writes can be checked there.
 *
 *   failingreadfs BACKING MOUNTPOINT NAME BYTES
 *
 * Mounts and returns once the file system answers; `umount MOUNTPOINT` ends
 * it. A host program of the test harness, built with libfuse3 and the
 * pass-through the test file systems share (passthroughfs/). */
#define _GNU_SOURCE

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "passthroughfs/passthroughfs.h"

static const char *failingName;
static off_t failingFrom;

static int IsFailing(const char *path)
{
    const char *name = strrchr(path, '/');
    return strcmp(name != NULL ? name + 1 : path, failingName) == 0;
}

static void *Init(struct fuse_conn_info *connection, struct fuse_config *config)
{
    (void)connection;
    config->use_ino = 1;
    return NULL;
}

static int MkDir(const char *path, mode_t mode)
{
    BACKING(path, full);
    return Result(mkdir(full, mode));
}

static int Unlink(const char *path)
{
    BACKING(path, full);
    return Result(unlink(full));
}

static int RmDir(const char *path)
{
    BACKING(path, full);
    return Result(rmdir(full));
}

static int Rename(const char *from, const char *to, unsigned int flags)
{
    BACKING(from, fullFrom);
    BACKING(to, fullTo);
    return Result(renameat2(AT_FDCWD, fullFrom, AT_FDCWD, fullTo, flags));
}

static int Truncate(const char *path, off_t size, struct fuse_file_info *fi)
{
    if (fi != NULL)
        return Result(ftruncate((int)fi->fh, size));
    BACKING(path, full);
    return Result(truncate(full, size));
}

/* The failing file bypasses the page cache, so that each read of the program
 * reaches Read as it was asked, and a short answer stays short. */
static int Opened(const char *path, int fd, struct fuse_file_info *fi)
{
    if (fd == -1)
        return -errno;
    fi->fh = (uint64_t)fd;
    fi->direct_io = IsFailing(path);
    return 0;
}

static int Create(const char *path, mode_t mode, struct fuse_file_info *fi)
{
    BACKING(path, full);
    return Opened(path, open(full, fi->flags, mode), fi);
}

static int Open(const char *path, struct fuse_file_info *fi)
{
    BACKING(path, full);
    return Opened(path, open(full, fi->flags), fi);
}

static int Read(const char *path, char *buffer, size_t size, off_t offset,
                struct fuse_file_info *fi)
{
    if (IsFailing(path)) {
        if (offset >= failingFrom)
            return -EIO;
        if ((off_t)size > failingFrom - offset)
            size = (size_t)(failingFrom - offset);
    }
    const ssize_t got = pread((int)fi->fh, buffer, size, offset);
    return got == -1 ? -errno : (int)got;
}

static int Write(const char *path, const char *buffer, size_t size, off_t offset,
                 struct fuse_file_info *fi)
{
    (void)path;
    const ssize_t written = pwrite((int)fi->fh, buffer, size, offset);
    return written == -1 ? -errno : (int)written;
}

static int Release(const char *path, struct fuse_file_info *fi)
{
    (void)path;
    close((int)fi->fh);
    return 0;
}

static int FSync(const char *path, int dataOnly, struct fuse_file_info *fi)
{
    (void)path;
    return Result(dataOnly ? fdatasync((int)fi->fh) : fsync((int)fi->fh));
}

static const struct fuse_operations Operations = {
    .init = Init,
    .getattr = PassGetAttr,
    .access = PassAccess,
    .readdir = PassReadDir,
    .mkdir = MkDir,
    .unlink = Unlink,
    .rmdir = RmDir,
    .rename = Rename,
    .chmod = PassChMod,
    .chown = PassChOwn,
    .truncate = Truncate,
    .utimens = PassUTimens,
    .create = Create,
    .open = Open,
    .read = Read,
    .write = Write,
    .statfs = PassStatFs,
    .release = Release,
    .fsync = FSync,
    .setxattr = PassSetXAttr,
    .getxattr = PassGetXAttr,
    .listxattr = PassListXAttr,
    .removexattr = PassRemoveXAttr,
};

int main(int argc, char *argv[])
{
    char *end = NULL;
    if (argc != 5 || !SetBacking(argv[1]) ||
        (failingFrom = strtoll(argv[4], &end, 10)) < 0 || *end != '\0') {
        fprintf(stderr, "usage: %s BACKING MOUNTPOINT NAME BYTES\n", argv[0]);
        return 2;
    }
    failingName = argv[3];
    return Serve(argv[0], "failingreadfs", argv[2], &Operations);
}
