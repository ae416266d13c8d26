// The check at the system's door: loaded before everything else into every test program (LD_PRELOAD, set by CTest
// for every test) and into every program such a test starts, it sees each call of the C library that names a path,
// and records every one the program's own code makes into a club's folder by the folder's path instead of relative to
// a folder it holds. A club's folder is held for the whole session, opened without following a link from the data
// folder, and every road below it starts from that descriptor (platform/ClubFolder.h); a path names whatever lies
// there now, another member of the club's group may have put a link there since. The program tells the door which
// folders it holds (kalvera_door_watch); a path through a held descriptor ("/proc/self/fd/<n>/…") names none of them.
//
// Whose call it is: the stack is walked from the call to the first frame in an object of the program folder. A
// library of the program (lib*.so) or one of its programs makes it the program's call; a test program's own code
// (it plants links, reads what the program wrote) is not the program. Only a path below a watched folder pays for the
// walk.
//
// Every finding is appended, one line each, to the file named by KALVERA_DOOR_FINDINGS (the test start sets it, the
// programs a test starts inherit it), whose test then fails naming it (tests/support/DoorFindings.h); without the
// variable a finding is written to the error output and the program's exit fails.
//
// The exceptions are the table `excused` below, each with its reason.
#define _GNU_SOURCE
#undef _FORTIFY_SOURCE
#include <dirent.h>
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <ftw.h>
#include <limits.h>
#include <link.h>
#include <pthread.h>
#include <stdarg.h>
#include <stdatomic.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <sys/time.h>
#include <sys/types.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <unwind.h>
#include <utime.h>

// The wrappers must be visible to the dynamic linker, which then binds a program's calls to them
// before it comes to the C library. In a build with hidden visibility, an unmarked wrapper would
// simply never be called.
#define EXPORTED __attribute__((visibility("default")))

// ---------------------------------------------------------------------------------------------------------------------
// The folders watched.

enum { MAX_WATCHED = 64 };

// One slot of the table. A slot whose count has fallen to 0 is free and keeps its old path until
// it is filled again, so the path means something only while the count is above 0.
struct Watched
{
    // In the form cleanPath gives, so that comparing text is enough to compare folders.
    char path[PATH_MAX];
    // The length of `path` without its terminator, kept for the prefix comparison in
    // watchedFolderOf.
    size_t length;
    int count; // how many holders told it
};

// Written by watchOne and read by watchedFolderOf, both under s_watchedLock.
static struct Watched s_watched[MAX_WATCHED];
// The number of slots ever used, free ones included, not the number of folders watched now. It
// grows and never falls. Atomic because look reads it without the lock, to leave at once while
// nothing has been watched yet.
static atomic_int s_watchedCount;
static pthread_mutex_t s_watchedLock = PTHREAD_MUTEX_INITIALIZER;

// A thread inside the door: the door's own calls are not looked at.
static __thread int t_inside __attribute__((tls_model("initial-exec")));

// `path` made absolute (relative to the working folder where it is relative) and clean: no "." or ".." part, no
// doubled or trailing "/". False when it does not fit.
static int cleanPath(const char *path, char *out, size_t size)
{
    // Room for the working folder (at most PATH_MAX with its terminator), a slash and a relative
    // path behind it.
    char joined[PATH_MAX * 2];
    if (path[0] == '/') {
        if (strlen(path) >= sizeof joined)
            return 0;
        strcpy(joined, path);
    } else {
        // Fails when the working folder has been removed or its name is too long. The callers,
        // watchOne and look, then leave the path aside.
        if (!getcwd(joined, PATH_MAX))
            return 0;
        size_t at = strlen(joined);
        if (at + 1 + strlen(path) >= sizeof joined)
            return 0;
        joined[at++] = '/';
        strcpy(joined + at, path);
    }
    // `out` is either empty or a path that starts with "/" and does not end with one; each part is
    // appended together with the slash before it. "/club/./a//../b/" gives "/club", then
    // "/club/a", back to "/club" at the "..", and in the end "/club/b". The work is on the text
    // alone and asks the file system nothing, so links are not resolved here.
    size_t length = 0;
    const char *part = joined;
    while (*part) {
        while (*part == '/')
            ++part;
        if (!*part)
            break;
        // strchrnul gives the end of the string where there is no further slash, so the last part
        // needs no case of its own.
        const char *end = strchrnul(part, '/');
        const size_t partLength = (size_t)(end - part);
        if (partLength == 1 && part[0] == '.') {
        } else if (partLength == 2 && part[0] == '.' && part[1] == '.') {
            // Cuts the last part, then the slash before it. At the root the length is 0 already
            // and stays so: "/../a" gives "/a", as the system itself has it.
            while (length > 0 && out[length - 1] != '/')
                --length;
            if (length > 0)
                --length;
        } else {
            // Counts the slash and the part, and leaves a byte for the terminator. With a size of
            // 8, "/abcdef" still fits: 0 + 1 + 6 is 7, and the terminator takes the eighth byte.
            if (length + 1 + partLength >= size)
                return 0;
            out[length++] = '/';
            memcpy(out + length, part, partLength);
            length += partLength;
        }
        part = end;
    }
    // Nothing left means the root, which is the one path that is written with a slash at its end.
    if (length == 0)
        out[length++] = '/';
    out[length] = '\0';
    return 1;
}

// Adds a holder to the folder `path` (change 1) or takes one away (change -1). Two spellings that
// clean to the same text share one slot and one count.
static void watchOne(const char *path, int change)
{
    char clean[PATH_MAX];
    // Done before the lock is taken, as it may ask the system for the working folder and needs
    // nothing of the table.
    if (!cleanPath(path, clean, sizeof clean))
        return;
    pthread_mutex_lock(&s_watchedLock);
    int count = atomic_load(&s_watchedCount);
    int found = -1;
    // Free slots are passed over, since their old path could be the same text.
    for (int i = 0; i < count; ++i)
        if (s_watched[i].count > 0 && strcmp(s_watched[i].path, clean) == 0)
            found = i;
    if (found >= 0) {
        // At 0 the slot is free again and watchedFolderOf no longer matches it. With two holders
        // the count goes 1, 2, 1, 0, and the folder stays watched until the last has let go.
        s_watched[found].count += change;
    } else if (change > 0) {
        // Taking away a folder that is not in the table does nothing. A new one first looks for a
        // free slot among those used before, so that watching and unwatching again and again does
        // not use up the table.
        for (int i = 0; i < count && found < 0; ++i)
            if (s_watched[i].count == 0)
                found = i;
        // With all MAX_WATCHED slots held, `found` stays -1 and the table is left as it is.
        if (found < 0 && count < MAX_WATCHED)
            found = count++;
        if (found >= 0) {
            struct Watched *slot = &s_watched[found];
            // Seen as empty while it is filled.
            slot->count = 0;
            slot->length = 0;
            // Fits: `clean` and the slot's path are both PATH_MAX long, and cleanPath has
            // terminated the text within that.
            strcpy(slot->path, clean);
            slot->length = strlen(clean);
            atomic_thread_fence(memory_order_release);
            slot->count = 1;
        }
    }
    // Stored after a new slot has been filled, so that whoever sees the larger count finds the
    // slot complete.
    atomic_store(&s_watchedCount, count);
    pthread_mutex_unlock(&s_watchedLock);
}

// The folder `folder` watched from now on, once more for each call, until kalvera_door_unwatch is called as often; the
// folder as it is spelt and as the system resolves it.
EXPORTED void kalvera_door_watch(const char *folder)
{
    // The realpath called below is the door's own wrapper; the raised count makes look let it
    // pass. It is a counter and not a flag, so that a door function called within another does not
    // lower the guard too early.
    ++t_inside;
    watchOne(folder, 1);
    // Null when the folder cannot be resolved, and then the spelt path alone is watched. The
    // comparison is with the text as given: for "/data/club/" the resolved "/data/club" differs,
    // both clean to the same path, and its count rises by 2. kalvera_door_unwatch compares in the
    // same way and takes 2 away.
    char *real = realpath(folder, NULL);
    if (real && strcmp(real, folder) != 0)
        watchOne(real, 1);
    free(real);
    --t_inside;
}

// Undoes one kalvera_door_watch. The path is resolved anew, so the counts balance when `folder` is
// given in the same spelling and still resolves as it did then; call it before the folder is moved
// or removed.
EXPORTED void kalvera_door_unwatch(const char *folder)
{
    ++t_inside;
    watchOne(folder, -1);
    char *real = realpath(folder, NULL);
    if (real && strcmp(real, folder) != 0)
        watchOne(real, -1);
    free(real);
    --t_inside;
}

// The watched folder `path` (clean) lies in or is, as an index; -1 for none.
static int watchedFolderOf(const char *path)
{
    // Read before the lock, which is enough because the count never falls: the slots below it
    // exist, and a folder added in between is seen by the next call.
    const int count = atomic_load(&s_watchedCount);
    int found = -1;
    pthread_mutex_lock(&s_watchedLock);
    for (int i = 0; i < count && found < 0; ++i) {
        const struct Watched *slot = &s_watched[i];
        // The character after the prefix has to end the path or the part. "/data/club" holds
        // "/data/club" and "/data/club/a" but not "/data/club2". Reading that character is within
        // the string, since strncmp has just found slot->length equal characters.
        if (slot->count > 0 && strncmp(path, slot->path, slot->length) == 0 &&
            (path[slot->length] == '\0' || path[slot->length] == '/'))
            found = i;
    }
    pthread_mutex_unlock(&s_watchedLock);
    return found;
}

// ---------------------------------------------------------------------------------------------------------------------
// Whose call it is.

// The program folder: the folder the door itself lies in.
static char s_programFolder[PATH_MAX];
// Stays 0 when the folder could not be found; ownerOf then takes all code for the system's, and
// nothing is recorded.
static size_t s_programFolderLength;

// Asks the loader for the file that holds this very function, which is the door's library, and
// cuts the file name off. Runs once, from the constructor, before the program's own main.
static void findProgramFolder(void)
{
    Dl_info info;
    if (!dladdr((void *)&findProgramFolder, &info) || !info.dli_fname)
        return;
    // A name without a slash tells no folder, and one too long for the buffer is not cut short, as
    // a shortened folder would match the wrong objects.
    const char *slash = strrchr(info.dli_fname, '/');
    if (!slash || (size_t)(slash - info.dli_fname) >= sizeof s_programFolder)
        return;
    memcpy(s_programFolder, info.dli_fname, (size_t)(slash - info.dli_fname));
    s_programFolder[slash - info.dli_fname] = '\0';
    s_programFolderLength = strlen(s_programFolder);
}

// SYSTEM has to stay the first, with the value 0: look starts its Walk zeroed, and SYSTEM there
// means that no owner has been found yet.
enum Owner { SYSTEM, PROGRAM, TEST };

// The path of the running program, needed because the loader's entry for the main program has an
// empty name. Kept after the first successful call.
static const char *mainProgram(void)
{
    static char main[PATH_MAX];
    if (!main[0]) {
        // readlink writes no terminator, so one byte is held back for it. On failure the empty
        // string lies in no program folder, and ownerOf takes the main program's code for the
        // system's.
        const ssize_t n = readlink("/proc/self/exe", main, sizeof main - 1);
        if (n <= 0)
            return "";
        main[n] = '\0';
    }
    return main;
}

// The test's own code in a test program, which holds the program's code too (the screens' static libraries): the
// linker's map beside the program (`<program>.map`, made by mold or lld) names the object every piece of code came
// from, and the test's objects lie in the tests' build folder. Without a map all of a test program is the test's.
struct Range
{
    // The first address of the piece, as the linker laid it out and before the loader moved the
    // program.
    uintptr_t start;
    // The address just after the piece, so it no longer belongs to it.
    uintptr_t end;
};
// Filled once by readTestCode, sorted by start, and kept until the process ends.
static struct Range *s_testCode;
static size_t s_testCodeCount;
// Whether the map was there and named at least one piece of the tests' code; otherwise isTestCode
// answers yes for every address.
static int s_testCodeKnown;
static pthread_once_t s_testCodeOnce = PTHREAD_ONCE_INIT;

// Compares instead of subtracting, since the difference of two addresses need not fit into an int.
static int byStart(const void *a, const void *b)
{
    const struct Range *left = a;
    const struct Range *right = b;
    return left->start < right->start ? -1 : left->start > right->start;
}

// Goes through the linker's map and keeps the pieces of code that came from the tests' own
// objects. A line counts when it reads as address, size, alignment and "object:(section)";
// headings, symbols and output sections drop out at one of the steps. In mold's form, "0x1a40 96
// 16 tests/CMakeFiles/t.dir/a.cpp.o:(.text.f)" gives the range from 0x1a40 up to 0x1aa0.
static void readTestCode(void)
{
    // Room for ".map" and the terminator behind the longest program path.
    char path[PATH_MAX + 8];
    snprintf(path, sizeof path, "%s.map", mainProgram());
    // This is the door's own fopen again. It is reached from the walk within look, which has
    // raised t_inside, so the map is opened without starting another check.
    FILE *map = fopen(path, "r");
    if (!map)
        return;
    size_t capacity = 0;
    char *line = NULL;
    size_t lineSize = 0;
    // -1 while undecided. The first line that starts with a number settles it for the whole map.
    int decimalSizes = -1;
    while (getline(&line, &lineSize, map) > 0) {
        char *rest = line;
        const unsigned long long address = strtoull(rest, &rest, 16);
        // strtoull leaves the pointer where it was when it finds no digits, which tells a line
        // without an address. The same test follows for the size and the alignment.
        if (rest == line)
            continue;
        // mold writes addresses with 0x and sizes in decimal, lld both in hexadecimal without 0x.
        if (decimalSizes < 0)
            decimalSizes = strstr(line, "0x") != NULL;
        // The base matters: "60" is 60 bytes in decimal and 96 in hexadecimal, and a wrong size
        // would give the neighbouring piece's code to the tests.
        char *after = rest;
        const unsigned long long size = strtoull(rest, &after, decimalSizes ? 10 : 16);
        if (after == rest)
            continue;
        rest = after;
        strtoull(rest, &after, 10); // the alignment
        if (after == rest)
            continue;
        while (*after == ' ' || *after == '\t')
            ++after;
        // An input section: "object:(section)"; an archive's member is "archive(member):(section)".
        char *section = strstr(after, ":(");
        // ".text" is compared as a prefix, so a function's own section such as ".text.f" counts
        // too. Pieces of size 0 hold no address and are left out.
        if (!section || strncmp(section + 2, ".text", 5) != 0 || !size)
            continue;
        *section = '\0';
        // The line has been cut before ":(", so a bracket found now belongs to the object's name
        // and marks a member of an archive. Those are the static libraries, the program's code
        // within the test program, and must not count as the test's.
        if (!strstr(after, "tests/CMakeFiles/") || strchr(after, '('))
            continue;
        // The room doubles from 1024 ranges on: 1024, 2048, 4096.
        if (s_testCodeCount == capacity) {
            capacity = capacity ? 2 * capacity : 1024;
            // Kept apart from s_testCode until it is known to have worked: a failed realloc leaves
            // the old block valid, and the ranges read so far are still used.
            struct Range *grown = realloc(s_testCode, capacity * sizeof *grown);
            if (!grown)
                break;
            s_testCode = grown;
        }
        s_testCode[s_testCodeCount++] = (struct Range){(uintptr_t)address, (uintptr_t)(address + size)};
    }
    free(line);
    fclose(map);
    // isTestCode searches by halving and needs this order, which is not taken for granted from the
    // map.
    qsort(s_testCode, s_testCodeCount, sizeof *s_testCode, byStart);
    s_testCodeKnown = s_testCodeCount > 0;
}

// Whether the code at the link-time address `address` of the test program is the test's own.
static int isTestCode(uintptr_t address)
{
    // The map is read at the first question about a test program's code, and by one thread; others
    // that ask meanwhile wait until it is done.
    pthread_once(&s_testCodeOnce, readTestCode);
    if (!s_testCodeKnown)
        return 1;
    // Finds the first range that ends after the address, then asks whether it has begun by then.
    // This needs ranges that are sorted and do not overlap, so that their ends rise with their
    // starts. With 0x100 to 0x140 and 0x200 to 0x240, 0x13f finds the first and lies in it; 0x140
    // finds the second, which starts later, so it is not test code.
    size_t low = 0;
    size_t high = s_testCodeCount;
    while (low < high) {
        const size_t middle = (low + high) / 2;
        if (s_testCode[middle].end <= address)
            low = middle + 1;
        else
            high = middle;
    }
    return low < s_testCodeCount && s_testCode[low].start <= address;
}

// Who the code at `at` in `object` is: a library of the program folder (its libraries, the door's samples) or one of
// the program's own programs is the program, and so is the program's code in a test program; a test program's own code,
// a benchmark's and the door are not; everything else is the system's (the C library, Qt, SQLite), whose calls are
// made for whoever called it.
static enum Owner ownerOf(const struct link_map *map, const char *at, const char *self)
{
    const char *object = map ? map->l_name : NULL;
    // The loader gives the main program an empty name, and its path has to come from mainProgram.
    const int isMain = !object || !object[0];
    if (isMain)
        object = mainProgram();
    // Must come before the test on the program folder. The door lies in that folder itself, and
    // its own frames, the first ones of each walk, would otherwise be taken for the program's.
    if (self && strcmp(object, self) == 0)
        return SYSTEM;
    // The slash has to follow at once: an object in "/build/bin2" does not lie in "/build/bin". A
    // folder length of 0 is asked first, since an empty prefix would match every name.
    if (!s_programFolderLength || strncmp(object, s_programFolder, s_programFolderLength) != 0 ||
        object[s_programFolderLength] != '/')
        return SYSTEM;
    const char *name = object + s_programFolderLength + 1;
    // In a test program the name does not settle it, as the program's code is linked in as well.
    // The load address is taken off to get the address the linker's map speaks of: code at
    // 0x555555556a40 in a program loaded at 0x555555554000 is looked up as 0x2a40.
    if (strncmp(name, "tests_", 6) == 0) {
        if (!isMain)
            return TEST;
        return isTestCode((uintptr_t)at - (uintptr_t)map->l_addr) ? TEST : PROGRAM;
    }
    if (strncmp(name, "bench_", 6) == 0 || strncmp(name, "fuzz_", 5) == 0 || strcmp(name, "kalvera_test_machine") == 0)
        return TEST;
    return PROGRAM;
}

// The first limit is how many of the program's frames a finding names, the second how many of the
// system's frames are kept for the exceptions.
enum { MAX_PROGRAM_FRAMES = 4, MAX_SYSTEM_FRAMES = 48 };

// What one walk up the stack gathers; look starts it zeroed and lookAtFrame adds to it frame by
// frame, from the call outwards.
struct Walk
{
    // The door's own file as the loader names it, or null when it could not be found out.
    const char *self;
    // SYSTEM until the first frame that is not the system's; that frame decides and later ones do
    // not change it.
    enum Owner owner;
    // Every frame visited, those without a known object included.
    int frames;
    // The innermost comes first, so program[0] is the place in the program's code the call came
    // from.
    void *program[MAX_PROGRAM_FRAMES];
    int programFrames;
    // The system's frames between the call and the program's first (Qt's, the C library's), for the exceptions.
    void *system[MAX_SYSTEM_FRAMES];
    int systemFrames;
};

// Called by the unwinder for each frame. _URC_NO_REASON asks for the next one, and the other code
// used here ends the walk. Up to the first frame of the program or the test it looks for the
// owner; after that it collects the program's callers for the finding.
static _Unwind_Reason_Code lookAtFrame(struct _Unwind_Context *context, void *argument)
{
    struct Walk *walk = argument;
    // Bounds the cost of a very deep stack. When no owner has been found by then, it stays SYSTEM
    // and look records nothing.
    if (++walk->frames > 200)
        return _URC_END_OF_STACK;
    void *pc = (void *)_Unwind_GetIP(context);
    if (!pc)
        return _URC_NO_REASON;
    // The address after the call: one back lies in the calling instruction.
    void *at = (char *)pc - 1;
    struct dl_find_object found;
    // Code that lies in no loaded object, such as code made at run time, has no owner to tell and
    // is passed over.
    if (_dl_find_object(at, &found) != 0)
        return _URC_NO_REASON;
    const enum Owner owner = ownerOf(found.dlfo_link_map, (const char *)at, walk->self);
    if (walk->owner == SYSTEM) {
        if (owner == SYSTEM) {
            // Frames beyond the limit are not kept, but the walk goes on, as the owner may still
            // be further out.
            if (walk->systemFrames < MAX_SYSTEM_FRAMES)
                walk->system[walk->systemFrames++] = at;
            return _URC_NO_REASON;
        }
        // The nearest owner decides. When the test's code made the call, the program further out
        // is of no interest and the walk ends.
        walk->owner = owner;
        if (owner == TEST)
            return _URC_END_OF_STACK;
    }
    // The program's frames on the way, for the finding.
    if (owner == PROGRAM)
        walk->program[walk->programFrames++] = at;
    // Ends at the fourth program frame, which also keeps the index above within the array, or at a
    // test frame further out, where the program's part of the stack is over. System frames in
    // between, such as Qt calling back into the program, are stepped over.
    return walk->programFrames < MAX_PROGRAM_FRAMES && owner != TEST ? _URC_NO_REASON : _URC_END_OF_STACK;
}

// ---------------------------------------------------------------------------------------------------------------------
// The exceptions, each with its reason.

struct Excuse
{
    const char *call;     // the call, or NULL for every call
    const char *function; // the exported function of the program's whose call it is (its start), or NULL
    const char *through;  // a name in the system's function the call went through on its way (as its symbol is
                          // spelt), or NULL
    const char *reason;
};

// Ends with the entry whose reason is null, which is where isExcused stops; a new exception goes
// before it and needs a reason to be seen. In an entry, a null field sets no condition.
static const struct Excuse excused[] = {
    {NULL, NULL, "QFileSystemModel",
     "Qt's folder model, behind the folder lists of the backup screens, the folder chooser and the file dialogs: it "
     "reads the names and kinds of the folders the user browses, as they stand, for the user's own eyes, and writes "
     "nothing. What the user chooses is then worked on through the club as held, a link on the way refused by name."},
    {NULL, NULL, NULL, NULL},
};

// Whether one of the system's functions the call went through is named `name`.
static int wentThrough(const struct Walk *walk, const char *name)
{
    // Compares with the symbol as the linker spells it, so a class name matches all its functions:
    // "_ZN16QFileSystemModel11setRootPathERK7QString" contains "QFileSystemModel". An address for
    // which dladdr knows no symbol does not match.
    for (int i = 0; i < walk->systemFrames; ++i) {
        Dl_info info;
        if (dladdr(walk->system[i], &info) && info.dli_sname && strstr(info.dli_sname, name))
            return 1;
    }
    return 0;
}

static int isExcused(const char *call, const char *function, const struct Walk *walk)
{
    // All conditions of one entry have to hold together, and one such entry is enough. wentThrough
    // comes last because it asks the loader about up to MAX_SYSTEM_FRAMES addresses. `function` is
    // the text of describeFrame, searched for the entry's name.
    for (size_t i = 0; excused[i].reason; ++i)
        if ((!excused[i].call || strcmp(excused[i].call, call) == 0) &&
            (!excused[i].function || (function && strstr(function, excused[i].function))) &&
            (!excused[i].through || wentThrough(walk, excused[i].through)))
            return 1;
    return 0;
}

// ---------------------------------------------------------------------------------------------------------------------
// The findings.

static atomic_int s_findingsWithoutFile;

// Declared here because record opens its file through it, while the lookup itself stands with the
// other calls further down.
static int (*realOpen(void))(const char *, int, ...);

// Writes one frame as readable text, in the form "club::load() (libclub.so+0x1a2b)". Where no
// symbol is known a "?" takes its place, and where no object is known the bare address is written.
static void describeFrame(void *at, char *out, size_t size)
{
    Dl_info info;
    memset(&info, 0, sizeof info);
    if (!dladdr(at, &info)) {
        snprintf(out, size, "%p", at);
        return;
    }
    const char *object = info.dli_fname ? strrchr(info.dli_fname, '/') : NULL;
    object = object ? object + 1 : (info.dli_fname ? info.dli_fname : "?");
    const char *symbol = info.dli_sname;
    char *demangled = NULL;
    if (symbol) {
        typedef char *(*Demangle)(const char *, char *, size_t *, int *);
        // Looked up at run time because the door is written in C and gets loaded into programs
        // without the C++ library too. Without a demangler the symbol is shown as it is spelt.
        const Demangle demangle = (Demangle)dlsym(RTLD_DEFAULT, "__cxa_demangle");
        int status = -1;
        if (demangle)
            demangled = demangle(symbol, NULL, NULL, &status);
        // A plain C name is not a mangled one, so demangling fails and the symbol itself is used.
        // The status starts at -1, so that this branch is also taken when there was no demangler;
        // free of null does nothing.
        if (status != 0) {
            free(demangled);
            demangled = NULL;
        }
    }
    // The offset from the object's load address stays the same from run to run, while the address
    // itself moves: 0x7f0000001a2b in an object loaded at 0x7f0000000000 is shown as 0x1a2b.
    snprintf(out, size, "%s (%s+0x%lx)", demangled ? demangled : (symbol ? symbol : "?"), object,
             (unsigned long)((char *)at - (char *)info.dli_fbase));
    free(demangled);
}

// Called by look for a call of the program's into a watched folder, with t_inside raised; `path`
// is the cleaned path, not the text the caller gave. Unless an exception applies, it writes one
// line with the call, the path and up to four frames, the nearest first.
static void record(const char *call, const char *path, const struct Walk *walk)
{
    char line[8192];
    char frame[2048];
    // There is always a first program frame here: lookAtFrame stores the frame that makes the
    // owner PROGRAM in the same step.
    describeFrame(walk->program[0], frame, sizeof frame);
    if (isExcused(call, frame, walk))
        return;
    int length = snprintf(line, sizeof line, "%s(\"%s\") von %s", call, path, frame);
    // snprintf returns the length the text would have had, so `length` can pass the buffer's end.
    // It is tested before each further frame, or the size left would wrap round to a huge number.
    for (int i = 1; i < walk->programFrames && length > 0 && (size_t)length < sizeof line; ++i) {
        describeFrame(walk->program[i], frame, sizeof frame);
        length += snprintf(line + length, sizeof line - (size_t)length, " <- %s", frame);
    }
    if (length < 0)
        return;
    // Cuts a line that is too long and still ends it properly. In the 8192 bytes the length
    // becomes 8190, the newline goes to 8190 and the terminator to 8191.
    if ((size_t)length >= sizeof line - 1)
        length = (int)sizeof line - 2;
    line[length++] = '\n';
    line[length] = '\0';
    const char *file = getenv("KALVERA_DOOR_FINDINGS");
    int fd = -1;
    // The C library's own open, found directly. O_APPEND puts each line at the end of the file as
    // it then is, so a test and the programs it started can share the file without writing over
    // each other.
    if (file && *file)
        fd = realOpen()(file, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        // Counted even before it is clear whether the error output can be written to, so the exit
        // fails in either case.
        atomic_fetch_add(&s_findingsWithoutFile, 1);
        // A copy of the error output, so that the close below can be the same for both ways and
        // leaves the program's own descriptor 2 open.
        fd = dup(2);
    }
    if (fd >= 0) {
        // The whole line goes out in one write, so that findings of several threads or programs do
        // not mix within a line.
        ssize_t ignored = write(fd, line, (size_t)length);
        (void)ignored;
        close(fd);
    }
}

// A program that made a finding without a file to report it in fails its exit.
__attribute__((destructor)) static void failTheExit(void)
{
    // Runs at an ordinary exit, after the program has chosen its status. _exit ends the process on
    // the spot and puts 97 in that status's place, so a program that believes it succeeded is
    // still reported as failed.
    if (atomic_load(&s_findingsWithoutFile) > 0) {
        static const char told[] = "The program reached into a club's folder by its path (above).\n";
        ssize_t ignored = write(2, told, sizeof told - 1);
        (void)ignored;
        _exit(97);
    }
}

__attribute__((constructor)) static void start(void)
{
    // Until this has run the program folder's length is 0, and calls made by constructors that run
    // earlier count as the system's.
    findProgramFolder();
}

// The check of one call naming `path` relative to `folder`.
static void look(const char *call, int folder, const char *path)
{
    // The cheap tests come first, as this stands before each wrapped call. A null path is left for
    // the real call to deal with. The relaxed read is enough for a first sieve, because
    // watchedFolderOf reads the table under its lock.
    if (!path || atomic_load_explicit(&s_watchedCount, memory_order_relaxed) == 0 || t_inside)
        return;
    // A name relative to a held folder is the way the program is meant to take. An absolute path
    // makes the system ignore the descriptor, so it is checked like the others: openat(7, "datei")
    // passes, openat(7, "/data/club/datei") does not. With AT_FDCWD a relative name counts from
    // the working folder, and cleanPath completes it.
    if (folder != AT_FDCWD && path[0] != '/')
        return;
    ++t_inside;
    // The lookups below may set errno. It is put back so that a caller who reads it finds what it
    // would have found without the door.
    const int saved = errno;
    char clean[PATH_MAX];
    // The comparison of text comes before the walk up the stack, which costs far more.
    if (cleanPath(path, clean, sizeof clean) && watchedFolderOf(clean) >= 0) {
        Dl_info self;
        // Zeroed means no frames yet and the owner SYSTEM.
        struct Walk walk = {0};
        walk.self = dladdr((void *)&look, &self) ? self.dli_fname : NULL;
        // The walk starts in this very function; ownerOf recognises the door's frames by walk.self
        // and passes on to the real caller.
        _Unwind_Backtrace(lookAtFrame, &walk);
        // With the owner TEST, or SYSTEM when the whole stack held nobody else, the call is not a
        // finding.
        if (walk.owner == PROGRAM)
            record(call, clean, &walk);
    }
    errno = saved;
    --t_inside;
}

// ---------------------------------------------------------------------------------------------------------------------
// The calls. Each finds the C library's own by its name once.

#define REAL(name) real_##name()
// Makes real_<name>(), which gives the C library's function. RTLD_NEXT searches the objects after
// the door; the plain name would lead back to the wrapper, which would call itself without end.
// Two threads that come first together both look it up and store the same pointer, so no lock is
// needed. The lookup waits for the first call, since other libraries' constructors may call a
// wrapper before the door's own has run.
#define DEFINE_REAL(ret, name, ...)                                                                                    \
    typedef ret (*name##_t)(__VA_ARGS__);                                                                              \
    static name##_t real_##name(void)                                                                                  \
    {                                                                                                                  \
        static _Atomic(name##_t) found;                                                                                \
        name##_t f = atomic_load_explicit(&found, memory_order_acquire);                                               \
        if (!f) {                                                                                                      \
            f = (name##_t)dlsym(RTLD_NEXT, #name);                                                                     \
            atomic_store_explicit(&found, f, memory_order_release);                                                    \
        }                                                                                                              \
        return f;                                                                                                      \
    }

// The same lookup as DEFINE_REAL makes, written out by hand so that record can use it under a name
// declared before the macros.
static int (*realOpen(void))(const char *, int, ...)
{
    static _Atomic(int (*)(const char *, int, ...)) found;
    int (*f)(const char *, int, ...) = atomic_load(&found);
    if (!f) {
        f = (int (*)(const char *, int, ...))dlsym(RTLD_NEXT, "open");
        atomic_store(&found, f);
    }
    return f;
}

// Declares `mode` in the wrapper and reads the extra argument only where the flags say that the
// caller passed one; otherwise it is 0 and the real call ignores it. The test is on __O_TMPFILE
// and not O_TMPFILE, because the latter includes the bit of O_DIRECTORY, and opening a folder
// would then read an argument that was never given.
#define MODE_ARGUMENT(flags)                                                                                           \
    mode_t mode = 0;                                                                                                   \
    if ((flags) & (O_CREAT | __O_TMPFILE)) {                                                                           \
        va_list arguments;                                                                                             \
        va_start(arguments, flags);                                                                                    \
        mode = va_arg(arguments, mode_t);                                                                              \
        va_end(arguments);                                                                                             \
    }

// Makes the lookup and the wrapper for one function. The check comes before the real call, while
// the path still names what the caller meant, and leaves the real call's result and errno
// untouched. #name is the text that findings show and that an exception's `call` is compared with.
#define OPEN_LIKE(name)                                                                                                \
    DEFINE_REAL(int, name, const char *, int, ...)                                                                     \
    EXPORTED int name(const char *path, int flags, ...)                                                                \
    {                                                                                                                  \
        MODE_ARGUMENT(flags)                                                                                           \
        look(#name, AT_FDCWD, path);                                                                                   \
        return REAL(name)(path, flags, mode);                                                                          \
    }
// Each spelling is a symbol of its own in the C library. A program built for 64-bit file offsets
// may call open64 where another calls open, so wrapping one would miss the other.
OPEN_LIKE(open)
OPEN_LIKE(open64)

#define OPENAT_LIKE(name)                                                                                              \
    DEFINE_REAL(int, name, int, const char *, int, ...)                                                                \
    EXPORTED int name(int folder, const char *path, int flags, ...)                                                    \
    {                                                                                                                  \
        MODE_ARGUMENT(flags)                                                                                           \
        look(#name, folder, path);                                                                                     \
        return REAL(name)(folder, path, flags, mode);                                                                  \
    }
OPENAT_LIKE(openat)
OPENAT_LIKE(openat64)

// The fortified forms.
DEFINE_REAL(int, __open_2, const char *, int)
EXPORTED int __open_2(const char *path, int flags)
{
    // Reported under the plain name: the source says open, and the compiler chose this entry for a
    // call with the flags checked. One exception for "open" thus covers both.
    look("open", AT_FDCWD, path);
    return REAL(__open_2)(path, flags);
}
DEFINE_REAL(int, __open64_2, const char *, int)
EXPORTED int __open64_2(const char *path, int flags)
{
    look("open64", AT_FDCWD, path);
    return REAL(__open64_2)(path, flags);
}
DEFINE_REAL(int, __openat_2, int, const char *, int)
EXPORTED int __openat_2(int folder, const char *path, int flags)
{
    // The folder is handed on as given, so a name relative to a held descriptor passes here as it
    // does in openat.
    look("openat", folder, path);
    return REAL(__openat_2)(folder, path, flags);
}
DEFINE_REAL(int, __openat64_2, int, const char *, int)
EXPORTED int __openat64_2(int folder, const char *path, int flags)
{
    look("openat64", folder, path);
    return REAL(__openat64_2)(folder, path, flags);
}

DEFINE_REAL(int, creat, const char *, mode_t)
EXPORTED int creat(const char *path, mode_t mode)
{
    // A wrapper of its own is needed: the C library's creat does its work inside the library and
    // does not come through the door's open.
    look("creat", AT_FDCWD, path);
    return REAL(creat)(path, mode);
}
DEFINE_REAL(int, creat64, const char *, mode_t)
EXPORTED int creat64(const char *path, mode_t mode)
{
    look("creat64", AT_FDCWD, path);
    return REAL(creat64)(path, mode);
}

// The struct's name is a parameter of its own because it is not always the function's: lstat fills
// a struct stat, and the forms ending in 64 fill the struct of that name.
#define STAT_LIKE(name, buffer)                                                                                        \
    DEFINE_REAL(int, name, const char *, struct buffer *)                                                              \
    EXPORTED int name(const char *path, struct buffer *info)                                                           \
    {                                                                                                                  \
        look(#name, AT_FDCWD, path);                                                                                   \
        return REAL(name)(path, info);                                                                                 \
    }
STAT_LIKE(stat, stat)
STAT_LIKE(stat64, stat64)
STAT_LIKE(lstat, stat)
STAT_LIKE(lstat64, stat64)
STAT_LIKE(statfs, statfs)
STAT_LIKE(statfs64, statfs64)
STAT_LIKE(statvfs, statvfs)
STAT_LIKE(statvfs64, statvfs64)

#define FSTATAT_LIKE(name, buffer)                                                                                     \
    DEFINE_REAL(int, name, int, const char *, struct buffer *, int)                                                    \
    EXPORTED int name(int folder, const char *path, struct buffer *info, int flags)                                    \
    {                                                                                                                  \
        if (!(flags & AT_EMPTY_PATH) || (path && path[0]))                                                             \
            look(#name, folder, path);                                                                                 \
        return REAL(name)(folder, path, info, flags);                                                                  \
    }
FSTATAT_LIKE(fstatat, stat)
FSTATAT_LIKE(fstatat64, stat64)

// The older entries of the C library that programs built before 2.33 call.
#define XSTAT_LIKE(name, buffer)                                                                                       \
    DEFINE_REAL(int, name, int, const char *, struct buffer *)                                                         \
    EXPORTED int name(int version, const char *path, struct buffer *info)                                              \
    {                                                                                                                  \
        look(#name, AT_FDCWD, path);                                                                                   \
        return REAL(name)(version, path, info);                                                                        \
    }
XSTAT_LIKE(__xstat, stat)
XSTAT_LIKE(__xstat64, stat64)
XSTAT_LIKE(__lxstat, stat)
XSTAT_LIKE(__lxstat64, stat64)

#define FXSTATAT_LIKE(name, buffer)                                                                                    \
    DEFINE_REAL(int, name, int, int, const char *, struct buffer *, int)                                               \
    EXPORTED int name(int version, int folder, const char *path, struct buffer *info, int flags)                       \
    {                                                                                                                  \
        look(#name, folder, path);                                                                                     \
        return REAL(name)(version, folder, path, info, flags);                                                         \
    }
FXSTATAT_LIKE(__fxstatat, stat)
FXSTATAT_LIKE(__fxstatat64, stat64)

DEFINE_REAL(int, statx, int, const char *, int, unsigned int, struct statx *)
EXPORTED int statx(int folder, const char *path, int flags, unsigned int mask, struct statx *info)
{
    // With AT_EMPTY_PATH and an empty path the call is about the descriptor itself and names no
    // path. Without this test an empty path with AT_FDCWD would be completed to the working folder
    // and could be reported.
    if (!(flags & AT_EMPTY_PATH) || (path && path[0]))
        look("statx", folder, path);
    return REAL(statx)(folder, path, flags, mask, info);
}

// For calls with a path and a plain int. The int is handed on unread; the check is about where the
// path leads and not about which access is asked for.
#define ONE_PATH_INT(name)                                                                                             \
    DEFINE_REAL(int, name, const char *, int)                                                                          \
    EXPORTED int name(const char *path, int value)                                                                     \
    {                                                                                                                  \
        look(#name, AT_FDCWD, path);                                                                                   \
        return REAL(name)(path, value);                                                                                \
    }
ONE_PATH_INT(access)
ONE_PATH_INT(euidaccess)
ONE_PATH_INT(eaccess)

DEFINE_REAL(int, faccessat, int, const char *, int, int)
EXPORTED int faccessat(int folder, const char *path, int mode, int flags)
{
    // Both the folder and the path go to look, which decides by the two together whether a path is
    // being used.
    look("faccessat", folder, path);
    return REAL(faccessat)(folder, path, mode, flags);
}

// Apart from ONE_PATH_INT because the second argument is a mode_t, and the wrapper has to have the
// very type the system's headers declare.
#define ONE_PATH_MODE(name)                                                                                            \
    DEFINE_REAL(int, name, const char *, mode_t)                                                                       \
    EXPORTED int name(const char *path, mode_t mode)                                                                   \
    {                                                                                                                  \
        look(#name, AT_FDCWD, path);                                                                                   \
        return REAL(name)(path, mode);                                                                                 \
    }
ONE_PATH_MODE(mkdir)
ONE_PATH_MODE(chmod)
ONE_PATH_MODE(lchmod)
ONE_PATH_MODE(mkfifo)

#define AT_PATH_MODE(name)                                                                                             \
    DEFINE_REAL(int, name, int, const char *, mode_t)                                                                  \
    EXPORTED int name(int folder, const char *path, mode_t mode)                                                       \
    {                                                                                                                  \
        look(#name, folder, path);                                                                                     \
        return REAL(name)(folder, path, mode);                                                                         \
    }
AT_PATH_MODE(mkdirat)
AT_PATH_MODE(mkfifoat)

DEFINE_REAL(int, fchmodat, int, const char *, mode_t, int)
EXPORTED int fchmodat(int folder, const char *path, mode_t mode, int flags)
{
    // The flags play no part in the check: a link not followed at the last part says nothing about
    // links in the folders before it.
    look("fchmodat", folder, path);
    return REAL(fchmodat)(folder, path, mode, flags);
}

DEFINE_REAL(int, mknod, const char *, mode_t, dev_t)
EXPORTED int mknod(const char *path, mode_t mode, dev_t device)
{
    // The device number only matters to the real call; the check is about the place where the node
    // is made.
    look("mknod", AT_FDCWD, path);
    return REAL(mknod)(path, mode, device);
}
DEFINE_REAL(int, mknodat, int, const char *, mode_t, dev_t)
EXPORTED int mknodat(int folder, const char *path, mode_t mode, dev_t device)
{
    look("mknodat", folder, path);
    return REAL(mknodat)(folder, path, mode, device);
}

// chdir belongs to these calls as well. Going into a club's folder by its path is a finding of its
// own, and relative names used afterwards are completed with the working folder it set.
#define ONE_PATH(name)                                                                                                 \
    DEFINE_REAL(int, name, const char *)                                                                               \
    EXPORTED int name(const char *path)                                                                                \
    {                                                                                                                  \
        look(#name, AT_FDCWD, path);                                                                                   \
        return REAL(name)(path);                                                                                       \
    }
ONE_PATH(rmdir)
ONE_PATH(unlink)
ONE_PATH(chdir)

DEFINE_REAL(int, unlinkat, int, const char *, int)
EXPORTED int unlinkat(int folder, const char *path, int flags)
{
    // Serves files and, with AT_REMOVEDIR, folders; the check is the same for both.
    look("unlinkat", folder, path);
    return REAL(unlinkat)(folder, path, flags);
}

// Both ends are looked at, each on its own, so a file moved into the folder is found as well as
// one moved out of it. When both paths lie in a watched folder, the one call gives two findings.
#define TWO_PATHS(name)                                                                                                \
    DEFINE_REAL(int, name, const char *, const char *)                                                                 \
    EXPORTED int name(const char *from, const char *to)                                                                \
    {                                                                                                                  \
        look(#name, AT_FDCWD, from);                                                                                   \
        look(#name, AT_FDCWD, to);                                                                                     \
        return REAL(name)(from, to);                                                                                   \
    }
TWO_PATHS(rename)
TWO_PATHS(link)

// A link made names its place; its content is text and reaches nothing when it is made.
DEFINE_REAL(int, symlink, const char *, const char *)
EXPORTED int symlink(const char *content, const char *path)
{
    // The place is the second argument here, while the first is not looked at.
    look("symlink", AT_FDCWD, path);
    return REAL(symlink)(content, path);
}
DEFINE_REAL(int, symlinkat, const char *, int, const char *)
EXPORTED int symlinkat(const char *content, int folder, const char *path)
{
    look("symlinkat", folder, path);
    return REAL(symlinkat)(content, folder, path);
}

DEFINE_REAL(int, renameat, int, const char *, int, const char *)
EXPORTED int renameat(int fromFolder, const char *from, int toFolder, const char *to)
{
    // Each name goes with its own folder. In renameat(7, "a", AT_FDCWD, "/data/club/b") the first
    // passes as relative to a held folder and the second is found.
    look("renameat", fromFolder, from);
    look("renameat", toFolder, to);
    return REAL(renameat)(fromFolder, from, toFolder, to);
}
DEFINE_REAL(int, renameat2, int, const char *, int, const char *, unsigned int)
EXPORTED int renameat2(int fromFolder, const char *from, int toFolder, const char *to, unsigned int flags)
{
    // The flags are handed on unread. With RENAME_EXCHANGE both names have to exist and are
    // swapped, but the two paths are looked at in the same way.
    look("renameat2", fromFolder, from);
    look("renameat2", toFolder, to);
    return REAL(renameat2)(fromFolder, from, toFolder, to, flags);
}
DEFINE_REAL(int, linkat, int, const char *, int, const char *, int)
EXPORTED int linkat(int fromFolder, const char *from, int toFolder, const char *to, int flags)
{
    // AT_EMPTY_PATH concerns the source alone, which is then the descriptor itself. The new name
    // is a real name in either case and is looked at without this test.
    if (!(flags & AT_EMPTY_PATH) || (from && from[0]))
        look("linkat", fromFolder, from);
    look("linkat", toFolder, to);
    return REAL(linkat)(fromFolder, from, toFolder, to, flags);
}

// The ids are handed on as they are, including -1, which leaves an owner or group unchanged; such
// a call still names the path.
#define CHOWN_LIKE(name)                                                                                               \
    DEFINE_REAL(int, name, const char *, uid_t, gid_t)                                                                 \
    EXPORTED int name(const char *path, uid_t owner, gid_t group)                                                      \
    {                                                                                                                  \
        look(#name, AT_FDCWD, path);                                                                                   \
        return REAL(name)(path, owner, group);                                                                         \
    }
CHOWN_LIKE(chown)
CHOWN_LIKE(lchown)

DEFINE_REAL(int, fchownat, int, const char *, uid_t, gid_t, int)
EXPORTED int fchownat(int folder, const char *path, uid_t owner, gid_t group, int flags)
{
    // An empty path with AT_EMPTY_PATH changes the owner of the open descriptor, and no path is
    // walked.
    if (!(flags & AT_EMPTY_PATH) || (path && path[0]))
        look("fchownat", folder, path);
    return REAL(fchownat)(folder, path, owner, group, flags);
}

DEFINE_REAL(int, truncate, const char *, off_t)
EXPORTED int truncate(const char *path, off_t length)
{
    // The path form only; ftruncate works on a descriptor and needs no wrapper here.
    look("truncate", AT_FDCWD, path);
    return REAL(truncate)(path, length);
}
DEFINE_REAL(int, truncate64, const char *, off64_t)
EXPORTED int truncate64(const char *path, off64_t length)
{
    look("truncate64", AT_FDCWD, path);
    return REAL(truncate64)(path, length);
}

DEFINE_REAL(FILE *, fopen, const char *, const char *)
EXPORTED FILE *fopen(const char *path, const char *mode)
{
    // The C library opens the file from within, past the door's open, so the stream calls need
    // wrappers of their own. This also means that one fopen gives one finding and not two.
    look("fopen", AT_FDCWD, path);
    return REAL(fopen)(path, mode);
}
DEFINE_REAL(FILE *, fopen64, const char *, const char *)
EXPORTED FILE *fopen64(const char *path, const char *mode)
{
    look("fopen64", AT_FDCWD, path);
    return REAL(fopen64)(path, mode);
}
DEFINE_REAL(FILE *, freopen, const char *, const char *, FILE *)
EXPORTED FILE *freopen(const char *path, const char *mode, FILE *stream)
{
    // The path may be null here, to change the mode of the stream that is open; look returns at
    // once in that case.
    look("freopen", AT_FDCWD, path);
    return REAL(freopen)(path, mode, stream);
}
DEFINE_REAL(FILE *, freopen64, const char *, const char *, FILE *)
EXPORTED FILE *freopen64(const char *path, const char *mode, FILE *stream)
{
    look("freopen64", AT_FDCWD, path);
    return REAL(freopen64)(path, mode, stream);
}

DEFINE_REAL(DIR *, opendir, const char *)
EXPORTED DIR *opendir(const char *path)
{
    // Opening is the moment the folder is named. Reading the entries afterwards goes through the
    // open stream and names no path.
    look("opendir", AT_FDCWD, path);
    return REAL(opendir)(path);
}

// A named type lets the function pointer stand in DEFINE_REAL's list like an ordinary parameter.
typedef int (*DirentFilter)(const struct dirent *);
typedef int (*DirentCompare)(const struct dirent **, const struct dirent **);
DEFINE_REAL(int, scandir, const char *, struct dirent ***, DirentFilter, DirentCompare)
EXPORTED int scandir(const char *path, struct dirent ***list, DirentFilter filter, DirentCompare compare)
{
    // The folder itself is checked once. The check is over before the real call starts, so a call
    // that the filter makes on a path is looked at in its own right.
    look("scandir", AT_FDCWD, path);
    return REAL(scandir)(path, list, filter, compare);
}
typedef int (*NftwVisit)(const char *, const struct stat *, int, struct FTW *);
DEFINE_REAL(int, nftw, const char *, NftwVisit, int, int)
EXPORTED int nftw(const char *path, NftwVisit visit, int descriptors, int flags)
{
    // The starting path is checked, not each entry below it. `visit` runs with the door's guard
    // lowered again, so the calls it makes are checked as the program's.
    look("nftw", AT_FDCWD, path);
    return REAL(nftw)(path, visit, descriptors, flags);
}
// Differs from NftwVisit in the struct the visitor is given, so the two forms cannot share one
// type.
typedef int (*Nftw64Visit)(const char *, const struct stat64 *, int, struct FTW *);
DEFINE_REAL(int, nftw64, const char *, Nftw64Visit, int, int)
EXPORTED int nftw64(const char *path, Nftw64Visit visit, int descriptors, int flags)
{
    look("nftw64", AT_FDCWD, path);
    return REAL(nftw64)(path, visit, descriptors, flags);
}

DEFINE_REAL(char *, realpath, const char *, char *)
EXPORTED char *realpath(const char *path, char *resolved)
{
    // kalvera_door_watch and kalvera_door_unwatch come through here themselves, with t_inside
    // raised, and pass unchecked.
    look("realpath", AT_FDCWD, path);
    return REAL(realpath)(path, resolved);
}
DEFINE_REAL(char *, canonicalize_file_name, const char *)
EXPORTED char *canonicalize_file_name(const char *path)
{
    look("canonicalize_file_name", AT_FDCWD, path);
    return REAL(canonicalize_file_name)(path);
}
DEFINE_REAL(ssize_t, readlink, const char *, char *, size_t)
EXPORTED ssize_t readlink(const char *path, char *buffer, size_t size)
{
    // mainProgram reads the program's own link through this wrapper in the middle of a walk; the
    // raised t_inside keeps that from starting a second check.
    look("readlink", AT_FDCWD, path);
    return REAL(readlink)(path, buffer, size);
}
DEFINE_REAL(ssize_t, readlinkat, int, const char *, char *, size_t)
EXPORTED ssize_t readlinkat(int folder, const char *path, char *buffer, size_t size)
{
    // An empty path asks about the link held as the descriptor; it does not begin with a slash, so
    // look passes it as relative to that descriptor.
    look("readlinkat", folder, path);
    return REAL(readlinkat)(folder, path, buffer, size);
}

DEFINE_REAL(int, utime, const char *, const struct utimbuf *)
EXPORTED int utime(const char *path, const struct utimbuf *times)
{
    // Null times mean the present moment and are handed on as they are; the path is checked either
    // way.
    look("utime", AT_FDCWD, path);
    return REAL(utime)(path, times);
}
// An array parameter is a pointer in C, so the wrapper's `times[2]` and the pointer type given to
// DEFINE_REAL agree.
#define UTIMES_LIKE(name)                                                                                              \
    DEFINE_REAL(int, name, const char *, const struct timeval *)                                                       \
    EXPORTED int name(const char *path, const struct timeval times[2])                                                 \
    {                                                                                                                  \
        look(#name, AT_FDCWD, path);                                                                                   \
        return REAL(name)(path, times);                                                                                \
    }
UTIMES_LIKE(utimes)
UTIMES_LIKE(lutimes)
DEFINE_REAL(int, futimesat, int, const char *, const struct timeval *)
EXPORTED int futimesat(int folder, const char *path, const struct timeval times[2])
{
    // A null path makes the call act on the descriptor itself, and look leaves a null path alone.
    look("futimesat", folder, path);
    return REAL(futimesat)(folder, path, times);
}
DEFINE_REAL(int, utimensat, int, const char *, const struct timespec *, int)
EXPORTED int utimensat(int folder, const char *path, const struct timespec times[2], int flags)
{
    // Two descriptors of time instead of one make no difference to the check, which reads neither
    // of them.
    look("utimensat", folder, path);
    return REAL(utimensat)(folder, path, times, flags);
}

// Here the order shows in the finding. The real call writes the chosen name over the X in the
// caller's own buffer, and as the check comes first, the finding names the template, such as
// "/data/club/neuXXXXXX".
#define MKTEMP_LIKE(name)                                                                                              \
    DEFINE_REAL(int, name, char *)                                                                                     \
    EXPORTED int name(char *path)                                                                                      \
    {                                                                                                                  \
        look(#name, AT_FDCWD, path);                                                                                   \
        return REAL(name)(path);                                                                                       \
    }
MKTEMP_LIKE(mkstemp)
MKTEMP_LIKE(mkstemp64)
#define MKOSTEMP_LIKE(name)                                                                                            \
    DEFINE_REAL(int, name, char *, int)                                                                                \
    EXPORTED int name(char *path, int flags)                                                                           \
    {                                                                                                                  \
        look(#name, AT_FDCWD, path);                                                                                   \
        return REAL(name)(path, flags);                                                                                \
    }
MKOSTEMP_LIKE(mkostemp)
MKOSTEMP_LIKE(mkostemp64)
MKOSTEMP_LIKE(mkstemps)
DEFINE_REAL(char *, mkdtemp, char *)
EXPORTED char *mkdtemp(char *path)
{
    // As with mkstemp, the template is seen before the real call fills it in.
    look("mkdtemp", AT_FDCWD, path);
    return REAL(mkdtemp)(path);
}

// The attribute's name is no path and is not looked at. The result is a ssize_t, the value's
// length or -1, so the setting and removing forms below, which return an int, have macros of their
// own.
#define GETXATTR_LIKE(name)                                                                                            \
    DEFINE_REAL(ssize_t, name, const char *, const char *, void *, size_t)                                             \
    EXPORTED ssize_t name(const char *path, const char *attribute, void *value, size_t size)                           \
    {                                                                                                                  \
        look(#name, AT_FDCWD, path);                                                                                   \
        return REAL(name)(path, attribute, value, size);                                                               \
    }
GETXATTR_LIKE(getxattr)
GETXATTR_LIKE(lgetxattr)
#define SETXATTR_LIKE(name)                                                                                            \
    DEFINE_REAL(int, name, const char *, const char *, const void *, size_t, int)                                      \
    EXPORTED int name(const char *path, const char *attribute, const void *value, size_t size, int flags)              \
    {                                                                                                                  \
        look(#name, AT_FDCWD, path);                                                                                   \
        return REAL(name)(path, attribute, value, size, flags);                                                        \
    }
SETXATTR_LIKE(setxattr)
SETXATTR_LIKE(lsetxattr)
#define LISTXATTR_LIKE(name)                                                                                           \
    DEFINE_REAL(ssize_t, name, const char *, char *, size_t)                                                           \
    EXPORTED ssize_t name(const char *path, char *list, size_t size)                                                   \
    {                                                                                                                  \
        look(#name, AT_FDCWD, path);                                                                                   \
        return REAL(name)(path, list, size);                                                                           \
    }
LISTXATTR_LIKE(listxattr)
LISTXATTR_LIKE(llistxattr)
#define REMOVEXATTR_LIKE(name)                                                                                         \
    DEFINE_REAL(int, name, const char *, const char *)                                                                 \
    EXPORTED int name(const char *path, const char *attribute)                                                         \
    {                                                                                                                  \
        look(#name, AT_FDCWD, path);                                                                                   \
        return REAL(name)(path, attribute);                                                                            \
    }
REMOVEXATTR_LIKE(removexattr)
REMOVEXATTR_LIKE(lremovexattr)

DEFINE_REAL(int, inotify_add_watch, int, const char *, uint32_t)
EXPORTED int inotify_add_watch(int descriptor, const char *path, uint32_t mask)
{
    // The descriptor here is the inotify instance and not a folder. Handing it to look would make
    // a relative path seem to start from a held folder, while the system takes it from the working
    // folder, hence AT_FDCWD.
    look("inotify_add_watch", AT_FDCWD, path);
    return REAL(inotify_add_watch)(descriptor, path, mask);
}
