// Every seed of the fuzz targets and every input that once crashed a reader, fed through the target's entry in
// every build: a reader that crashes, hangs or reads outside its data on one of them again fails here, with or
// without libFuzzer.

#include "FuzzTargets.h"
#include "TimeBounds.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

namespace {

struct Target
{
    const char *folder; // below tests/fuzz, with the subfolders corpus/ and crashes/
    int (*entry)(const uint8_t *, size_t);
};

const Target targets[] = {
    {"dbf", fuzzDbfTable},
    {"letter", fuzzLetterFile},
    {"backup", fuzzBackupDatabase},
};

} // namespace

TEST(FuzzInputs, EverySeedAndEveryCrashPassesItsReader)
{
    for (const Target &target : targets) {
        for (const char *kind : {"corpus", "crashes"}) {
            const QDir folder(
                QStringLiteral(KALVERA_FUZZ_DIR "/%1/%2").arg(QLatin1String(target.folder), QLatin1String(kind)));
            const QStringList files = folder.entryList(QDir::Files, QDir::Name);
            EXPECT_FALSE(files.isEmpty()) << folder.path().toStdString();
            for (const QString &name : files) {
                QFile file(folder.filePath(name));
                ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
                const QByteArray bytes = file.readAll();
                QElapsedTimer took;
                took.start();
                EXPECT_EQ(target.entry(reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size())), 0)
                    << name.toStdString();
                // A reader that spends seconds on a file of a few KiB has found a way to run away.
                EXPECT_LT(took.elapsed(), testtime::bound(5000))
                    << target.folder << '/' << kind << '/' << name.toStdString();
            }
        }
    }
}
