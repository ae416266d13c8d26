// Calls of every kind the check at the system's door looks at, made from a library of the program folder.
#include "DoorSamples.h"

#include <QFile>
#include <QFileSystemModel>
#include <QString>

#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <functional>
#include <map>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <sys/time.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <utility>

namespace doorsamples {

namespace {

// Each kind on the folder's entries the tests make: "datei" (a file), "leer" (an empty folder); "neu" is made.
using Call = std::function<void(const std::string &folder)>;

// Takes the result of a call that opens something. A failed call gives -1 and there is nothing to
// close; 0 is a descriptor like the others, so the test is on the sign and not on zero.
void closeIf(int fd)
{
    if (fd >= 0)
        ::close(fd);
}

const std::map<std::string, Call> &calls()
{
    // Built once, at the first use, and shared by kinds, byPath and throughDescriptor. The key has
    // to be spelt as the door's wrapper reports the call, since a finding carries that name. The
    // calls' results are dropped because the door looks before it hands the call on: a call that
    // fails was seen all the same. Some calls use up what they work on ("unlink" removes "datei",
    // "rename" moves it to "neu"), so the entries have to be made anew before such a kind is run
    // again.
    static const std::map<std::string, Call> table = {
        {"open", [](const std::string &f) { closeIf(::open((f + "/datei").c_str(), O_RDONLY)); }},
        {"open64", [](const std::string &f) { closeIf(::open64((f + "/datei").c_str(), O_RDONLY)); }},
        {"openat", [](const std::string &f) { closeIf(::openat(AT_FDCWD, (f + "/datei").c_str(), O_RDONLY)); }},
        {"creat", [](const std::string &f) { closeIf(::creat((f + "/neu").c_str(), 0600)); }},
        {"stat",
         [](const std::string &f) {
             struct stat s;
             ::stat((f + "/datei").c_str(), &s);
         }},
        {"lstat",
         [](const std::string &f) {
             struct stat s;
             ::lstat((f + "/datei").c_str(), &s);
         }},
        {"fstatat",
         [](const std::string &f) {
             struct stat s;
             ::fstatat(AT_FDCWD, (f + "/datei").c_str(), &s, AT_SYMLINK_NOFOLLOW);
         }},
        {"statx",
         [](const std::string &f) {
             struct statx s;
             ::statx(AT_FDCWD, (f + "/datei").c_str(), 0, STATX_BASIC_STATS, &s);
         }},
        {"statfs",
         [](const std::string &f) {
             struct statfs s;
             ::statfs((f + "/datei").c_str(), &s);
         }},
        {"statvfs",
         [](const std::string &f) {
             struct statvfs s;
             ::statvfs((f + "/datei").c_str(), &s);
         }},
        {"access", [](const std::string &f) { ::access((f + "/datei").c_str(), R_OK); }},
        {"faccessat", [](const std::string &f) { ::faccessat(AT_FDCWD, (f + "/datei").c_str(), R_OK, 0); }},
        {"fopen",
         [](const std::string &f) {
             // The stream is closed only when there is one; fclose must not be given a null
             // pointer.
             if (FILE *file = std::fopen((f + "/datei").c_str(), "r"))
                 std::fclose(file);
         }},
        {"mkdir", [](const std::string &f) { ::mkdir((f + "/neu").c_str(), 0700); }},
        {"mkdirat", [](const std::string &f) { ::mkdirat(AT_FDCWD, (f + "/neu").c_str(), 0700); }},
        {"rmdir", [](const std::string &f) { ::rmdir((f + "/leer").c_str()); }},
        {"unlink", [](const std::string &f) { ::unlink((f + "/datei").c_str()); }},
        {"unlinkat", [](const std::string &f) { ::unlinkat(AT_FDCWD, (f + "/datei").c_str(), 0); }},
        {"rename", [](const std::string &f) { std::rename((f + "/datei").c_str(), (f + "/neu").c_str()); }},
        {"renameat",
         [](const std::string &f) { ::renameat(AT_FDCWD, (f + "/datei").c_str(), AT_FDCWD, (f + "/neu").c_str()); }},
        {"renameat2",
         [](const std::string &f) {
             ::renameat2(AT_FDCWD, (f + "/datei").c_str(), AT_FDCWD, (f + "/leer").c_str(), RENAME_EXCHANGE);
         }},
        {"link", [](const std::string &f) { ::link((f + "/datei").c_str(), (f + "/neu").c_str()); }},
        {"linkat",
         [](const std::string &f) { ::linkat(AT_FDCWD, (f + "/datei").c_str(), AT_FDCWD, (f + "/neu").c_str(), 0); }},
        {"symlink", [](const std::string &f) { ::symlink("/nirgends", (f + "/neu").c_str()); }},
        {"chmod", [](const std::string &f) { ::chmod((f + "/datei").c_str(), 0600); }},
        {"fchmodat", [](const std::string &f) { ::fchmodat(AT_FDCWD, (f + "/datei").c_str(), 0600, 0); }},
        {"chown", [](const std::string &f) { ::chown((f + "/datei").c_str(), uid_t(-1), gid_t(-1)); }},
        {"lchown", [](const std::string &f) { ::lchown((f + "/datei").c_str(), uid_t(-1), gid_t(-1)); }},
        {"truncate", [](const std::string &f) { ::truncate((f + "/datei").c_str(), 0); }},
        {"opendir",
         [](const std::string &f) {
             if (DIR *d = ::opendir((f + "/leer").c_str()))
                 ::closedir(d);
         }},
        {"scandir",
         [](const std::string &f) {
             // Null from the start, so that the free at the end is harmless when scandir fails and
             // sets no list.
             struct dirent **list = nullptr;
             const int n = ::scandir((f + "/leer").c_str(), &list, nullptr, nullptr);
             // scandir allocates each entry and the array on their own, and both belong to the
             // caller. After a failure n is -1 and the loop does not run.
             for (int i = 0; i < n; ++i)
                 std::free(list[i]);
             std::free(list);
         }},
        {"nftw",
         [](const std::string &f) {
             ::nftw((f + "/leer").c_str(), [](const char *, const struct stat *, int, FTW *) { return 0; }, 4, 0);
         }},
        {"realpath",
         [](const std::string &f) {
             // With a buffer of the caller's, realpath allocates nothing, but the buffer must hold
             // PATH_MAX bytes.
             char resolved[PATH_MAX];
             ::realpath((f + "/datei").c_str(), resolved);
         }},
        {"readlink",
         [](const std::string &f) {
             // "datei" is a plain file and no link, so the call itself fails; the path has been
             // named by then, which is what counts here.
             char text[64];
             ::readlink((f + "/datei").c_str(), text, sizeof text);
         }},
        {"utimensat", [](const std::string &f) { ::utimensat(AT_FDCWD, (f + "/datei").c_str(), nullptr, 0); }},
        {"utimes", [](const std::string &f) { ::utimes((f + "/datei").c_str(), nullptr); }},
        {"mkfifo", [](const std::string &f) { ::mkfifo((f + "/neu").c_str(), 0600); }},
        {"mknod", [](const std::string &f) { ::mknod((f + "/neu").c_str(), S_IFIFO | 0600, 0); }},
        {"getxattr",
         [](const std::string &f) {
             // Whether the attribute exists makes no difference to the sample, and the value is
             // not read.
             char value[16];
             ::getxattr((f + "/datei").c_str(), "user.x", value, sizeof value);
         }},
        {"inotify_add_watch",
         [](const std::string &f) {
             // The watch needs an inotify descriptor of its own; closing it below also removes the
             // watch.
             const int watcher = ::inotify_init1(IN_CLOEXEC);
             ::inotify_add_watch(watcher, (f + "/datei").c_str(), IN_MODIFY);
             closeIf(watcher);
         }},
        {"mkstemp",
         [](const std::string &f) {
             // mkstemp writes the name it chose over the six X, so it needs a writable string and
             // not a temporary's c_str(). The file made stays in the folder.
             std::string name = f + "/neuXXXXXX";
             closeIf(::mkstemp(name.data()));
         }},
    };
    return table;
}

} // namespace

std::vector<std::string> kinds()
{
    // The names come in the map's order, sorted by their characters, so "open" stands before
    // "open64" and "openat" after both.
    std::vector<std::string> names;
    for (const auto &[name, call] : calls())
        names.push_back(name);
    return names;
}

void byPath(const std::string &kind, const std::string &folder, const std::string &)
{
    // An unknown kind throws std::out_of_range instead of passing as a call that was made. The
    // entry's name is not used: each sample has its own fixed in the table.
    calls().at(kind)(folder);
}

void throughDescriptor(const std::string &kind, int descriptor, const std::string &)
{
    // The descriptor's own path stands for the folder held, whatever lies at its name now.
    const std::string through = "/proc/self/fd/" + std::to_string(descriptor);
    // Filled by the fstatat branch and never read.
    struct stat s;
    // Five kinds are made with the descriptor itself and a relative name. The others, among them
    // "linkat" and "statx", run the table's sample with the descriptor's path as the folder: with
    // descriptor 7, "stat" asks for "/proc/self/fd/7/datei". An unknown kind ends in the same
    // std::out_of_range as in byPath.
    if (kind == "openat")
        closeIf(::openat(descriptor, "datei", O_RDONLY | O_NOFOLLOW));
    else if (kind == "fstatat")
        ::fstatat(descriptor, "datei", &s, AT_SYMLINK_NOFOLLOW);
    else if (kind == "mkdirat")
        ::mkdirat(descriptor, "neu", 0700);
    else if (kind == "unlinkat")
        ::unlinkat(descriptor, "datei", 0);
    else if (kind == "renameat")
        ::renameat(descriptor, "datei", descriptor, "neu");
    else
        calls().at(kind)(through);
}

bool readByQt(const std::string &path)
{
    QFile file(QString::fromStdString(path));
    // False both for a file that cannot be opened and for an empty one, so the file read has to
    // have content for the answer to mean anything. The file is closed when `file` goes out of
    // scope.
    return file.open(QIODevice::ReadOnly) && !file.readAll().isEmpty();
}

bool browseByQtsFolderModel(const std::string &folder)
{
    // Calls made on the way through this class are the ones the door's table of exceptions lets
    // pass, by the class's name in the function's symbol.
    QFileSystemModel model;
    model.setRootPath(QString::fromStdString(folder));
    return model.index(QString::fromStdString(folder)).isValid();
}

} // namespace doorsamples
