#pragma once
// A program folder of its own per test, with the real templates and dictionary linked in and a data folder below;
// message boxes are recorded and answered with `answer`, and the login form is driven by `script` (name and
// password per attempt; past the script the login is cancelled).

#include "FileBytes.h"
#include "platform/Dialogs.h"
#include "platform/FileVersion.h"
#include "platform/MessageBoxes.h"
#include "shell/fLogin.h"
#include "shell/Startup.h"

#include <functional>
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <vector>

class ProgramFolderFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(program.isValid());
        const QDir real(platform::programFolder());
        realProgram = real.absolutePath();
        ASSERT_TRUE(
            QFile::link(real.filePath(QStringLiteral("voreinstellungen")), path(QStringLiteral("voreinstellungen"))));
        ASSERT_TRUE(QFile::link(real.filePath(QStringLiteral("DDC.mdb")), path(QStringLiteral("DDC.mdb"))));
        qputenv("KALVERA_PROGRAM_DIR", program.path().toUtf8());
        // Without a kalvera.ini the program takes the data folder from the environment: the test's own.
        previousData = qgetenv("KALVERA_DATEN");
        qputenv("KALVERA_DATEN", data().toUtf8());
        kalvera::releaseAppTavoro();
        previousBox = platform::setMessageBoxHandler([this](const QString &text, int, const QString &title) {
            messages << title + QStringLiteral(": ") + text;
            return answer;
        });
        previousForm = platform::setFormHandler([this](QDialog &form) {
            auto *found = qobject_cast<fLogin *>(&form);
            if (!found) {
                if (otherForm)
                    otherForm(form);
                return;
            }
            auto &login = *found;
            ++logins;
            if (logins > int(script.size())) {
                login.cmdAbbrechen_Click();
                return;
            }
            const auto &[name, password] = script.at(size_t(logins - 1));
            login.txtName()->setText(name);
            login.txtPasswort()->setText(password);
            login.txtPasswortWiederholen()->setText(password);
            login.cmdOK_Click();
        });
    }

    void TearDown() override
    {
        kalvera::releaseAppTavoro();
        platform::setMessageBoxHandler(std::move(previousBox));
        platform::setFormHandler(std::move(previousForm));
        qputenv("KALVERA_PROGRAM_DIR", realProgram.toUtf8());
        qputenv("KALVERA_DATEN", previousData);
    }

    QString path(const QString &name) const { return QDir(program.path()).filePath(name); }
    QString data() const { return QDir(program.path()).filePath(QStringLiteral("Daten")); }

    void writeFile(const QString &file, const QByteArray &content) { ASSERT_TRUE(testfiles::write(file, content)); }
    QByteArray readFile(const QString &file) { return testfiles::bytes(file); }

    void useDataFolder()
    {
        ASSERT_TRUE(QDir().mkpath(data()));
        writeFile(path(QStringLiteral("kalvera.ini")), "[INSTALLATION]\r\nDATENPFAD=" + data().toUtf8() + "\r\n");
    }

    QTemporaryDir program;
    QString realProgram;
    QByteArray previousData;
    QStringList messages;
    int answer = platform::vbYes;
    int logins = 0;
    std::vector<std::pair<QString, QString>> script;
    // Every form other than the login.
    std::function<void(QDialog &)> otherForm;
    platform::MessageBoxHandler previousBox;
    platform::FormHandler previousForm;
};
