/* A file system for tests that keeps what a power cut would leave. It serves
 * a backing folder as it is, and keeps beside it, for four models of what a
 * disk holds after a power cut, the files that would be found if the power
 * went right after each operation:
 *
 *   pessimistic  a file's data written since its last fsync is lost;
 *                creates, renames, truncations and removals reach the disk
 *                at once;
 *   milder       those too reach the disk only with the next fsync (of any
 *                file or folder), in the order they were made; a file's data
 *                still only with its own fsync;
 *   folder       a change of a name (create, rename, removal, new folder)
 *                reaches the disk only with the fsync of its folder, in
 *                order; a file's size and data only with its own fsync;
 *   torn         names as in the pessimistic model; of a file written or cut
 *                since its last fsync, the first half of what it holds now
 *                has reached the disk over what the milder model keeps of
 *                it (whose cut may not have): a write torn part way.
 *
 * Each create, open that truncates, write, truncation, fsync of a file or a
 * folder, removal, new folder and rename that succeeds is one operation, and
 * a crash point after it; point 0 is the mount. Attributes, times and reads
 * are served and not counted: they change no file's content or name.
 *
 *   crashfs BACKING MOUNTPOINT OUT           record every point
 *   crashfs BACKING MOUNTPOINT OUT FREEZE    freeze after operation FREEZE
 *
 * OUT/ops lists the operations, one a line: "K<TAB>operation<TAB>path[<TAB>to]".
 * Recording writes the survivors of every point K as OUT/states/K.pessimistic
 * and OUT/states/K.milder; freezing writes those of point FREEZE only, makes
 * OUT/frozen, and from then on fails every change with EIO, as a disk that
 * has lost its power, so nothing the program does afterwards matters. A state
 * is a manifest, sorted by path: "d - PATH" for a folder, "f HASH PATH" for a
 * file whose bytes are OUT/objects/HASH (paths start with "/").
 *
 * Mounts and returns once the file system answers; `umount MOUNTPOINT` ends
 * it. A host program of the test harness, built with libfuse3 and the
 * pass-through the test file systems share (passthroughfs/). */
#define _GNU_SOURCE

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "passthroughfs/passthroughfs.h"

enum { Pessimistic, Milder, Folder, Torn, Models };
static const char *const ModelNames[Models] = {"pessimistic", "milder", "folder", "torn"};

static char out[PATH_MAX];
static long freezeAfter = -1; /* -1: record every point */
static long operations;
static int frozen;
static FILE *opsLog;

/* ---- What each model keeps ----------------------------------------------
 * An object is a file's or folder's identity; each model keeps its own
 * durable bytes of it, and its own tree of names. Objects are never reused,
 * unlike the backing's inode numbers. */

struct Object {
    int isDir;
    int dirty; /* written or cut since its last fsync */
    unsigned char *data[Models];
    size_t size[Models];
};

struct Name {
    char path[PATH_MAX];
    int object;
};

struct Tree {
    struct Name *names;
    int count, room;
};

static struct Object *objects;
static int objectCount, objectRoom;
static struct Tree trees[Models];

/* The milder model's changes of names and sizes since its last fsync. */
enum Change { Add, Remove, Move, Resize };
struct Pending {
    enum Change change;
    char path[PATH_MAX];
    char to[PATH_MAX];
    int object;
    size_t size;
};
static struct Pending *pending;
static int pendingCount, pendingRoom;
/* The folder model's changes of names, each waiting for its folder's fsync. */
static struct Pending *folderPending;
static int folderPendingCount, folderPendingRoom;

/* The object each open file handle is, by descriptor. */
#define MaxDescriptors 65536
static int openObject[MaxDescriptors];

static void *Grow(void *array, int *room, int need, size_t itemSize)
{
    if (need <= *room)
        return array;
    int newRoom = *room == 0 ? 64 : *room * 2;
    while (newRoom < need)
        newRoom *= 2;
    void *grown = realloc(array, (size_t)newRoom * itemSize);
    if (grown == NULL) {
        perror("crashfs");
        exit(1);
    }
    *room = newRoom;
    return grown;
}

static int NewObject(int isDir)
{
    objects = Grow(objects, &objectRoom, objectCount + 1, sizeof *objects);
    memset(&objects[objectCount], 0, sizeof objects[objectCount]);
    objects[objectCount].isDir = isDir;
    return objectCount++;
}

static void SetData(int object, int model, const unsigned char *data, size_t size)
{
    struct Object *o = &objects[object];
    free(o->data[model]);
    o->data[model] = size > 0 ? malloc(size) : NULL;
    if (size > 0 && o->data[model] == NULL) {
        perror("crashfs");
        exit(1);
    }
    if (size > 0)
        memcpy(o->data[model], data, size);
    o->size[model] = size;
}

static void ResizeData(int object, int model, size_t size)
{
    struct Object *o = &objects[object];
    unsigned char *data = size > 0 ? calloc(size, 1) : NULL;
    if (size > 0 && data == NULL) {
        perror("crashfs");
        exit(1);
    }
    if (size > 0 && o->size[model] > 0)
        memcpy(data, o->data[model], o->size[model] < size ? o->size[model] : size);
    free(o->data[model]);
    o->data[model] = data;
    o->size[model] = size;
}

static int Find(const struct Tree *tree, const char *path)
{
    for (int i = 0; i < tree->count; ++i) {
        if (strcmp(tree->names[i].path, path) == 0)
            return i;
    }
    return -1;
}

static void RemoveName(struct Tree *tree, const char *path)
{
    int i = Find(tree, path);
    if (i >= 0)
        tree->names[i] = tree->names[--tree->count];
}

static void AddName(struct Tree *tree, const char *path, int object)
{
    RemoveName(tree, path);
    tree->names = Grow(tree->names, &tree->room, tree->count + 1, sizeof *tree->names);
    snprintf(tree->names[tree->count].path, PATH_MAX, "%s", path);
    tree->names[tree->count].object = object;
    tree->count++;
}

/* A rename replaces whatever is at `to`; a folder takes what is inside along. */
static void MoveName(struct Tree *tree, const char *from, const char *to)
{
    RemoveName(tree, to);
    const size_t fromLength = strlen(from);
    for (int i = 0; i < tree->count; ++i) {
        char *path = tree->names[i].path;
        if (strncmp(path, from, fromLength) != 0 ||
            (path[fromLength] != '\0' && path[fromLength] != '/'))
            continue;
        char moved[PATH_MAX];
        snprintf(moved, sizeof moved, "%s%s", to, path + fromLength);
        snprintf(path, PATH_MAX, "%s", moved);
    }
}

static void Fill(struct Pending *p, enum Change change, const char *path, const char *to,
                 int object, size_t size)
{
    p->change = change;
    snprintf(p->path, sizeof p->path, "%s", path != NULL ? path : "");
    snprintf(p->to, sizeof p->to, "%s", to != NULL ? to : "");
    p->object = object;
    p->size = size;
}

/* A change waits in the milder model, and a change of a name in the folder
 * model; the pessimistic and the torn model have it at once. */
static void Pend(enum Change change, const char *path, const char *to, int object, size_t size)
{
    pending = Grow(pending, &pendingRoom, pendingCount + 1, sizeof *pending);
    Fill(&pending[pendingCount++], change, path, to, object, size);
    if (change == Resize)
        return;
    folderPending = Grow(folderPending, &folderPendingRoom, folderPendingCount + 1,
                         sizeof *folderPending);
    Fill(&folderPending[folderPendingCount++], change, path, to, object, size);
}

/* The names every model that has them at once takes. */
static void AddNameAtOnce(const char *path, int object)
{
    AddName(&trees[Pessimistic], path, object);
    AddName(&trees[Torn], path, object);
}

static void RemoveNameAtOnce(const char *path)
{
    RemoveName(&trees[Pessimistic], path);
    RemoveName(&trees[Torn], path);
}

static void MoveNameAtOnce(const char *from, const char *to)
{
    MoveName(&trees[Pessimistic], from, to);
    MoveName(&trees[Torn], from, to);
}

/* An fsync: the milder model's pending changes reach its disk, in order. */
static void Commit(void)
{
    struct Tree *tree = &trees[Milder];
    for (int i = 0; i < pendingCount; ++i) {
        const struct Pending *p = &pending[i];
        switch (p->change) {
        case Add: AddName(tree, p->path, p->object); break;
        case Remove: RemoveName(tree, p->path); break;
        case Move: MoveName(tree, p->path, p->to); break;
        case Resize: ResizeData(p->object, Milder, p->size); break;
        }
    }
    pendingCount = 0;
}

/* True when path lies directly in folder ("/" is the root). */
static int InFolder(const char *path, const char *folder)
{
    const char *slash = strrchr(path, '/');
    if (slash == NULL)
        return 0;
    const size_t length = (size_t)(slash - path);
    if (strcmp(folder, "/") == 0)
        return length == 0;
    return strlen(folder) == length && strncmp(path, folder, length) == 0;
}

/* A folder's fsync: the folder model's changes of names in it reach its
 * disk, in order; the others wait for their own folders. */
static void CommitFolder(const char *folder)
{
    struct Tree *tree = &trees[Folder];
    int kept = 0;
    for (int i = 0; i < folderPendingCount; ++i) {
        const struct Pending *p = &folderPending[i];
        const int here = InFolder(p->path, folder) || (p->change == Move && InFolder(p->to, folder));
        if (!here) {
            folderPending[kept++] = *p;
            continue;
        }
        switch (p->change) {
        case Add: AddName(tree, p->path, p->object); break;
        case Remove: RemoveName(tree, p->path); break;
        case Move: MoveName(tree, p->path, p->to); break;
        case Resize: break;
        }
    }
    folderPendingCount = kept;
}

/* The object a path names now: the pessimistic tree holds every name as the
 * backing has it. -1 for one the file system has not seen. */
static int ObjectAt(const char *path)
{
    int i = Find(&trees[Pessimistic], path);
    return i >= 0 ? trees[Pessimistic].names[i].object : -1;
}

/* ---- States written out ------------------------------------------------- */

static uint64_t Hash(const unsigned char *data, size_t size)
{
    uint64_t hash = 14695981039346656037ull;
    for (size_t i = 0; i < size; ++i)
        hash = (hash ^ data[i]) * 1099511628211ull;
    return hash ^ size;
}

static void WriteObject(const char *name, const unsigned char *data, size_t size)
{
    char path[PATH_MAX + 64];
    snprintf(path, sizeof path, "%s/objects/%s", out, name);
    if (access(path, F_OK) == 0)
        return;
    FILE *file = fopen(path, "wb");
    if (file == NULL || (size > 0 && fwrite(data, 1, size, file) != size) || fclose(file) != 0) {
        perror(path);
        exit(1);
    }
}

static int ByPath(const void *a, const void *b)
{
    return strcmp(((const struct Name *)a)->path, ((const struct Name *)b)->path);
}

static void LiveData(int fd, unsigned char **data, size_t *size);

/* What the torn model keeps of a file written or cut since its fsync: the
 * first half of what the backing holds now, over the rest of the milder
 * model's bytes. The torn and the pessimistic model name files as the
 * backing does, so path is the backing's. */
static unsigned char *TornData(const char *path, const struct Object *o, size_t *size)
{
    unsigned char *live = NULL;
    size_t liveSize = 0;
    char full[PATH_MAX];
    const int fd = Backing(path, full) == 0 ? open(full, O_RDONLY) : -1;
    if (fd >= 0) {
        LiveData(fd, &live, &liveSize);
        close(fd);
    }
    const size_t half = liveSize / 2;
    const size_t old = o->size[Milder];
    *size = half > old ? half : old;
    unsigned char *torn = malloc(*size > 0 ? *size : 1);
    if (torn == NULL) {
        perror("crashfs");
        exit(1);
    }
    if (old > half)
        memcpy(torn + half, o->data[Milder] + half, old - half);
    if (half > 0)
        memcpy(torn, live, half);
    free(live);
    return torn;
}

static void WriteState(long point, int model)
{
    struct Tree *tree = &trees[model];
    qsort(tree->names, (size_t)tree->count, sizeof *tree->names, ByPath);
    char path[PATH_MAX + 64];
    snprintf(path, sizeof path, "%s/states/%ld.%s", out, point, ModelNames[model]);
    FILE *file = fopen(path, "w");
    if (file == NULL) {
        perror(path);
        exit(1);
    }
    for (int i = 0; i < tree->count; ++i) {
        const struct Object *o = &objects[tree->names[i].object];
        if (o->isDir) {
            fprintf(file, "d - %s\n", tree->names[i].path);
            continue;
        }
        const unsigned char *data = o->data[model];
        size_t size = o->size[model];
        unsigned char *torn = NULL;
        if (model == Torn && o->dirty)
            torn = TornData(tree->names[i].path, o, &size), data = torn;
        char name[17];
        snprintf(name, sizeof name, "%016llx", (unsigned long long)Hash(data, size));
        WriteObject(name, data, size);
        free(torn);
        fprintf(file, "f %s %s\n", name, tree->names[i].path);
    }
    if (fclose(file) != 0) {
        perror(path);
        exit(1);
    }
}

static void WriteStates(long point)
{
    for (int model = 0; model < Models; ++model)
        WriteState(point, model);
}

/* From now on every change fails; OUT/frozen tells the test. */
static void Freeze(void)
{
    frozen = 1;
    char marker[PATH_MAX + 64];
    snprintf(marker, sizeof marker, "%s/frozen", out);
    FILE *file = fopen(marker, "w");
    if (file != NULL)
        fclose(file);
}

/* Counts one operation that succeeded and keeps or freezes its point. */
static void Counted(const char *operation, const char *path, const char *to)
{
    ++operations;
    fprintf(opsLog, "%ld\t%s\t%s%s%s\n", operations, operation, path, to != NULL ? "\t" : "",
            to != NULL ? to : "");
    fflush(opsLog);
    if (freezeAfter < 0 || operations == freezeAfter)
        WriteStates(operations);
    if (operations == freezeAfter)
        Freeze();
}

/* The content of an open file as the backing has it now. */
static void LiveData(int fd, unsigned char **data, size_t *size)
{
    struct stat st;
    *data = NULL;
    *size = 0;
    if (fstat(fd, &st) != 0 || st.st_size == 0)
        return;
    *data = malloc((size_t)st.st_size);
    if (*data == NULL) {
        perror("crashfs");
        exit(1);
    }
    ssize_t got = pread(fd, *data, (size_t)st.st_size, 0);
    *size = got > 0 ? (size_t)got : 0;
}

/* ---- The backing folder at the mount ------------------------------------ */

static void Scan(const char *relative)
{
    char full[PATH_MAX];
    snprintf(full, sizeof full, "%s%s", backing, relative);
    DIR *dir = opendir(full);
    if (dir == NULL) {
        perror(full);
        exit(1);
    }
    for (struct dirent *entry = readdir(dir); entry != NULL; entry = readdir(dir)) {
        if (strcmp(entry->d_name, ".") == 0 || strcmp(entry->d_name, "..") == 0)
            continue;
        char path[PATH_MAX];
        if (snprintf(path, sizeof path, "%s/%s", relative, entry->d_name) >= (int)sizeof path ||
            snprintf(full, sizeof full, "%s%s", backing, path) >= (int)sizeof full)
            continue;
        struct stat st;
        if (lstat(full, &st) != 0)
            continue;
        const int object = NewObject(S_ISDIR(st.st_mode));
        for (int model = 0; model < Models; ++model)
            AddName(&trees[model], path, object);
        if (S_ISDIR(st.st_mode)) {
            Scan(path);
        } else if (S_ISREG(st.st_mode)) {
            int fd = open(full, O_RDONLY);
            if (fd < 0)
                continue;
            unsigned char *data;
            size_t size;
            LiveData(fd, &data, &size);
            close(fd);
            for (int model = 0; model < Models; ++model)
                SetData(object, model, data, size);
            free(data);
        }
    }
    closedir(dir);
}

/* ---- The operations ----------------------------------------------------- */

/* A disk without power takes no more changes. */
#define UNLESS_FROZEN() \
    do {                \
        if (frozen)     \
            return -EIO; \
    } while (0)

static void *Init(struct fuse_conn_info *connection, struct fuse_config *config)
{
    (void)connection;
    config->use_ino = 1;
    /* Names and sizes asked again each time: the program sees what is. */
    config->entry_timeout = 0;
    config->attr_timeout = 0;
    config->negative_timeout = 0;
    return NULL;
}

static int MkDir(const char *path, mode_t mode)
{
    UNLESS_FROZEN();
    BACKING(path, full);
    if (mkdir(full, mode) != 0)
        return -errno;
    const int object = NewObject(1);
    AddNameAtOnce(path, object);
    Pend(Add, path, NULL, object, 0);
    Counted("mkdir", path, NULL);
    return 0;
}

static int Unlink(const char *path)
{
    UNLESS_FROZEN();
    BACKING(path, full);
    if (unlink(full) != 0)
        return -errno;
    RemoveNameAtOnce(path);
    Pend(Remove, path, NULL, -1, 0);
    Counted("unlink", path, NULL);
    return 0;
}

static int RmDir(const char *path)
{
    UNLESS_FROZEN();
    BACKING(path, full);
    if (rmdir(full) != 0)
        return -errno;
    RemoveNameAtOnce(path);
    Pend(Remove, path, NULL, -1, 0);
    Counted("rmdir", path, NULL);
    return 0;
}

static int Rename(const char *from, const char *to, unsigned int flags)
{
    UNLESS_FROZEN();
    BACKING(from, fullFrom);
    BACKING(to, fullTo);
    if (renameat2(AT_FDCWD, fullFrom, AT_FDCWD, fullTo, flags) != 0)
        return -errno;
    MoveNameAtOnce(from, to);
    Pend(Move, from, to, -1, 0);
    Counted("rename", from, to);
    return 0;
}

static int ChMod(const char *path, mode_t mode, struct fuse_file_info *fi)
{
    UNLESS_FROZEN();
    return PassChMod(path, mode, fi);
}

static int ChOwn(const char *path, uid_t uid, gid_t gid, struct fuse_file_info *fi)
{
    UNLESS_FROZEN();
    return PassChOwn(path, uid, gid, fi);
}

/* A truncation is a change of the file's size, on the disk at once in the
 * pessimistic model. */
static void Truncated(int object, const char *path, size_t size)
{
    if (object >= 0) {
        ResizeData(object, Pessimistic, size);
        Pend(Resize, path, NULL, object, size);
        objects[object].dirty = 1;
    }
    Counted("truncate", path, NULL);
}

static int Truncate(const char *path, off_t size, struct fuse_file_info *fi)
{
    UNLESS_FROZEN();
    int object;
    if (fi != NULL) {
        if (ftruncate((int)fi->fh, size) != 0)
            return -errno;
        object = openObject[fi->fh];
    } else {
        BACKING(path, full);
        if (truncate(full, size) != 0)
            return -errno;
        object = ObjectAt(path);
    }
    Truncated(object, path, (size_t)size);
    return 0;
}

static int UTimens(const char *path, const struct timespec times[2], struct fuse_file_info *fi)
{
    UNLESS_FROZEN();
    return PassUTimens(path, times, fi);
}

static int Opened(int fd, int object, struct fuse_file_info *fi)
{
    if (fd >= MaxDescriptors) {
        close(fd);
        return -EMFILE;
    }
    fi->fh = (uint64_t)fd;
    openObject[fd] = object;
    return 0;
}

static int Create(const char *path, mode_t mode, struct fuse_file_info *fi)
{
    UNLESS_FROZEN();
    BACKING(path, full);
    const int existed = access(full, F_OK) == 0;
    int fd = open(full, fi->flags, mode);
    if (fd == -1)
        return -errno;
    int object = ObjectAt(path);
    if (!existed || object < 0) {
        object = NewObject(0);
        AddNameAtOnce(path, object);
        Pend(Add, path, NULL, object, 0);
        Counted("create", path, NULL);
    } else if (fi->flags & O_TRUNC) {
        Truncated(object, path, 0);
    }
    return Opened(fd, object, fi);
}

static int Open(const char *path, struct fuse_file_info *fi)
{
    const int truncates = (fi->flags & O_TRUNC) && (fi->flags & O_ACCMODE) != O_RDONLY;
    if (truncates)
        UNLESS_FROZEN();
    BACKING(path, full);
    int fd = open(full, fi->flags);
    if (fd == -1)
        return -errno;
    const int object = ObjectAt(path);
    if (truncates)
        Truncated(object, path, 0);
    return Opened(fd, object, fi);
}

static int Read(const char *path, char *buffer, size_t size, off_t offset,
                struct fuse_file_info *fi)
{
    (void)path;
    const ssize_t got = pread((int)fi->fh, buffer, size, offset);
    return got == -1 ? -errno : (int)got;
}

static int Write(const char *path, const char *buffer, size_t size, off_t offset,
                 struct fuse_file_info *fi)
{
    UNLESS_FROZEN();
    const ssize_t written = pwrite((int)fi->fh, buffer, size, offset);
    if (written == -1)
        return -errno;
    const int object = openObject[fi->fh];
    if (object >= 0)
        objects[object].dirty = 1;
    Counted("write", path, NULL);
    return (int)written;
}

static int Release(const char *path, struct fuse_file_info *fi)
{
    (void)path;
    openObject[fi->fh] = -1;
    close((int)fi->fh);
    return 0;
}

static int FSync(const char *path, int dataOnly, struct fuse_file_info *fi)
{
    UNLESS_FROZEN();
    const int fd = (int)fi->fh;
    if ((dataOnly ? fdatasync(fd) : fsync(fd)) != 0)
        return -errno;
    Commit();
    /* Read through a handle of its own: the program's may be write-only. */
    const int object = openObject[fd];
    BACKING(path, full);
    const int reader = open(full, O_RDONLY);
    if (object >= 0 && reader >= 0) {
        unsigned char *data;
        size_t size;
        LiveData(reader, &data, &size);
        for (int model = 0; model < Models; ++model)
            SetData(object, model, data, size);
        objects[object].dirty = 0;
        free(data);
    }
    if (reader >= 0)
        close(reader);
    Counted("fsync", path, NULL);
    return 0;
}

static int FSyncDir(const char *path, int dataOnly, struct fuse_file_info *fi)
{
    (void)dataOnly;
    (void)fi;
    UNLESS_FROZEN();
    BACKING(path, full);
    int fd = open(full, O_RDONLY | O_DIRECTORY);
    if (fd == -1)
        return -errno;
    const int synced = fsync(fd);
    close(fd);
    if (synced != 0)
        return -errno;
    Commit();
    CommitFolder(path);
    Counted("fsyncdir", path, NULL);
    return 0;
}

static int SetXAttr(const char *path, const char *name, const char *value, size_t size,
                    int flags)
{
    UNLESS_FROZEN();
    return PassSetXAttr(path, name, value, size, flags);
}

static int RemoveXAttr(const char *path, const char *name)
{
    UNLESS_FROZEN();
    return PassRemoveXAttr(path, name);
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
    .chmod = ChMod,
    .chown = ChOwn,
    .truncate = Truncate,
    .utimens = UTimens,
    .create = Create,
    .open = Open,
    .read = Read,
    .write = Write,
    .statfs = PassStatFs,
    .release = Release,
    .fsync = FSync,
    .fsyncdir = FSyncDir,
    .setxattr = SetXAttr,
    .getxattr = PassGetXAttr,
    .listxattr = PassListXAttr,
    .removexattr = RemoveXAttr,
};

static void MakeFolder(const char *path)
{
    if (mkdir(path, 0755) != 0 && errno != EEXIST) {
        perror(path);
        exit(2);
    }
}

int main(int argc, char *argv[])
{
    char *end = NULL;
    if ((argc != 4 && argc != 5) || !SetBacking(argv[1]) ||
        realpath(argv[3], out) == NULL ||
        (argc == 5 && ((freezeAfter = strtol(argv[4], &end, 10)) < 0 || *end != '\0'))) {
        fprintf(stderr, "usage: %s BACKING MOUNTPOINT OUT [FREEZE]\n", argv[0]);
        return 2;
    }
    char path[PATH_MAX + 64];
    snprintf(path, sizeof path, "%s/states", out);
    MakeFolder(path);
    snprintf(path, sizeof path, "%s/objects", out);
    MakeFolder(path);
    snprintf(path, sizeof path, "%s/ops", out);
    opsLog = fopen(path, "w");
    if (opsLog == NULL) {
        perror(path);
        return 2;
    }
    for (int fd = 0; fd < MaxDescriptors; ++fd)
        openObject[fd] = -1;
    Scan("");
    /* Point 0: the files as the mount found them. */
    fprintf(opsLog, "0\tmount\t/\n");
    fflush(opsLog);
    if (freezeAfter <= 0)
        WriteStates(0);
    if (freezeAfter == 0)
        Freeze();
    return Serve(argv[0], "crashfs", argv[2], &Operations);
}
