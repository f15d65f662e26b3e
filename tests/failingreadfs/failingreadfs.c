/* A file system for tests: every file and folder of a backing folder as it
 * is there, except that each read of the one file with a given name fails
 * with an I/O error from a given byte on, as a failing disk, USB stick or
 * network share would. Reads below that byte, and every write, go to the
 * backing file, so what a program writes can be checked there.
 *
 *   failingreadfs BACKING MOUNTPOINT NAME BYTES
 *
 * Mounts and returns once the file system answers; `umount MOUNTPOINT` ends
 * it. A host program of the test harness, built with libfuse3. */
#define FUSE_USE_VERSION 31
#define _GNU_SOURCE

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <fuse.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/xattr.h>
#include <unistd.h>

static char backing[PATH_MAX];
static const char *failingName;
static off_t failingFrom;

/* The backing path of a path of the file system, into full (PATH_MAX). */
static int Backing(const char *path, char *full)
{
    if (snprintf(full, PATH_MAX, "%s%s", backing, path) >= PATH_MAX)
        return -ENAMETOOLONG;
    return 0;
}

#define BACKING(path, full)                 \
    char full[PATH_MAX];                    \
    do {                                    \
        int tooLong = Backing(path, full);  \
        if (tooLong != 0)                   \
            return tooLong;                 \
    } while (0)

static int Result(int result)
{
    return result == -1 ? -errno : 0;
}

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

static int GetAttr(const char *path, struct stat *st, struct fuse_file_info *fi)
{
    if (fi != NULL)
        return Result(fstat((int)fi->fh, st));
    BACKING(path, full);
    return Result(lstat(full, st));
}

static int Access(const char *path, int mask)
{
    BACKING(path, full);
    return Result(access(full, mask));
}

static int ReadDir(const char *path, void *buffer, fuse_fill_dir_t fill, off_t offset,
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
        st.st_mode = (mode_t)DTTOIF(entry->d_type);
        if (fill(buffer, entry->d_name, &st, 0, 0) != 0)
            break;
    }
    closedir(dir);
    return 0;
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

static int ChMod(const char *path, mode_t mode, struct fuse_file_info *fi)
{
    if (fi != NULL)
        return Result(fchmod((int)fi->fh, mode));
    BACKING(path, full);
    return Result(chmod(full, mode));
}

static int ChOwn(const char *path, uid_t uid, gid_t gid, struct fuse_file_info *fi)
{
    if (fi != NULL)
        return Result(fchown((int)fi->fh, uid, gid));
    BACKING(path, full);
    return Result(lchown(full, uid, gid));
}

static int Truncate(const char *path, off_t size, struct fuse_file_info *fi)
{
    if (fi != NULL)
        return Result(ftruncate((int)fi->fh, size));
    BACKING(path, full);
    return Result(truncate(full, size));
}

static int UTimens(const char *path, const struct timespec times[2], struct fuse_file_info *fi)
{
    if (fi != NULL)
        return Result(futimens((int)fi->fh, times));
    BACKING(path, full);
    return Result(utimensat(AT_FDCWD, full, times, AT_SYMLINK_NOFOLLOW));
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

static int StatFs(const char *path, struct statvfs *st)
{
    BACKING(path, full);
    return Result(statvfs(full, st));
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

static int SetXAttr(const char *path, const char *name, const char *value, size_t size,
                    int flags)
{
    BACKING(path, full);
    return Result(lsetxattr(full, name, value, size, flags));
}

static int GetXAttr(const char *path, const char *name, char *value, size_t size)
{
    BACKING(path, full);
    const ssize_t got = lgetxattr(full, name, value, size);
    return got == -1 ? -errno : (int)got;
}

static int ListXAttr(const char *path, char *list, size_t size)
{
    BACKING(path, full);
    const ssize_t got = llistxattr(full, list, size);
    return got == -1 ? -errno : (int)got;
}

static int RemoveXAttr(const char *path, const char *name)
{
    BACKING(path, full);
    return Result(lremovexattr(full, name));
}

static const struct fuse_operations Operations = {
    .init = Init,
    .getattr = GetAttr,
    .access = Access,
    .readdir = ReadDir,
    .mkdir = MkDir,
    .unlink = Unlink,
    .rmdir = RmDir,
    .rename = Rename,
    .chmod = ChMod,
    .chown = ChOwn,
    .truncate = Truncate,
    .utimens = UTimens,
    .create = Create,
    .open = Open,
    .read = Read,
    .write = Write,
    .statfs = StatFs,
    .release = Release,
    .fsync = FSync,
    .setxattr = SetXAttr,
    .getxattr = GetXAttr,
    .listxattr = ListXAttr,
    .removexattr = RemoveXAttr,
};

int main(int argc, char *argv[])
{
    char *end = NULL;
    if (argc != 5 || realpath(argv[1], backing) == NULL ||
        (failingFrom = strtoll(argv[4], &end, 10)) < 0 || *end != '\0') {
        fprintf(stderr, "usage: %s BACKING MOUNTPOINT NAME BYTES\n", argv[0]);
        return 2;
    }
    failingName = argv[3];
    char *fuseArguments[] = {argv[0], "-s", "-o", "fsname=failingreadfs", argv[2], NULL};
    return fuse_main(5, fuseArguments, &Operations, NULL);
}
