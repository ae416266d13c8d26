#include "admin/clsDebug.h"

#include "admin/fDebug.h"
#include "admin/fEreignisprotokoll.h"
#include "admin/RechtePruefung.h"
#include "platform/BasicConversions.h"
#include "platform/Clock.h"
#include "platform/clsError.h"
#include "platform/clsErrors.h"
#include "platform/Dialogs.h"
#include "platform/PrivateFiles.h"
#include "shell/clsApp.h"
#include "shell/clsDatenbank.h"
#include "shell/ErrorSink.h"
#include "shell/Startup.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/members/clsADRESSEN.h"

#include <array>
#include <QApplication>
#include <QRegularExpression>
#include <QStorageInfo>
#include <QTextCursor>
#include <QTextEdit>

namespace {

const QString crlf = QStringLiteral("\r\n");
const QString objekt = QStringLiteral("clsDebug");
// The console runs any query, also on the users' logins and password hashes: it is for those who administer the
// users, who could grant themselves any other right anyway.
constexpr qint16 consoleRight = admin::RechtBenutzerBearbeiten;
const QString noConsoleRight = QStringLiteral("Sie besitzen kein Recht, die Debug-Konsole zu öffnen.");
// Beyond this many characters every new line pushes out the oldest one.
constexpr qsizetype maxTextLength = 15000;

QColor paletteColor(int index)
{
    static const std::array<QRgb, 16> palette = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080,
                                                 0x808000, 0xC0C0C0, 0x808080, 0x0000FF, 0x00FF00, 0x00FFFF,
                                                 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
    return QColor(palette[size_t(index & 15)]);
}

QString fitted(const QString &text, int width)
{
    return text.left(width).leftJustified(width, QLatin1Char(' '));
}

bool isSqlText(const QString &text)
{
    static const QRegularExpression statement(QStringLiteral("(SELECT|INSERT|UPDATE|DELETE) "),
                                              QRegularExpression::CaseInsensitiveOption);
    return text.contains(statement);
}

// The console's length as the saved file counts it: every line break is CR LF.
qsizetype savedLength(const QString &plain)
{
    return plain.size() + plain.count(QLatin1Char('\n'));
}

void appendPlain(QTextEdit *box, const QString &text)
{
    QTextCursor cursor(box->document());
    cursor.movePosition(QTextCursor::End);
    cursor.setCharFormat(QTextCharFormat());
    cursor.insertText(QString(text).remove(QLatin1Char('\r')));
    box->moveCursor(QTextCursor::End);
}

// The members of the address list and of an address that the console reads: what they hold, never a member that
// changes or frees them (a name typed in the console reaches nothing else). Names compare without regard to case, as
// the commands were typed for Basic's late binding. Invalid when the name is none of them.
QVariant listMember(const clsADRESSEN &list, const QString &name)
{
    const QString member = name.toLower();
    if (member == QLatin1String("count") || member == QLatin1String("countall"))
        return list.CountAll();
    if (member == QLatin1String("countdeleted"))
        return list.CountDeleted();
    if (member == QLatin1String("sql"))
        return list.SQL();
    return QVariant();
}

QVariant itemMember(const pattern::ItemBase &item, const QString &name)
{
    if (const QVariant column = item.valueByName(name); column.isValid())
        return column;
    const QString member = name.toLower();
    if (member == QLatin1String("id"))
        return item.ID();
    if (member == QLatin1String("colindex"))
        return item.ColIndex();
    if (member == QLatin1String("status"))
        return item.Status();
    if (member == QLatin1String("isdirty"))
        return item.IsDirty();
    return QVariant();
}

QString asText(const QVariant &value)
{
    return value.canConvert<QString>() ? value.toString() : QString();
}

} // namespace

clsDebug::clsDebug(QObject *parent) : shell::DebugConsole(parent) {}

clsDebug::~clsDebug()
{
    delete m_window.data();
}

bool clsDebug::isDebug() const
{
    return kalvera::AppTavoro()->IsDebug();
}

bool clsDebug::granted() const
{
    const clsApplication *application = basAllgemein::currentApplication();
    return m_rightHeld && application && application == m_rightApplication && application->LOGIN() == m_rightLogin;
}

bool clsDebug::askRight()
{
    clsApplication *application = basAllgemein::currentApplication();
    const bool held = admin::RechtPruefen(application, consoleRight, noConsoleRight);
    // Recorded only now: lines traced while the right is read keep the answer of before.
    m_rightApplication = application;
    m_rightLogin = application ? application->LOGIN() : QString();
    m_rightHeld = held;
    return held;
}

bool clsDebug::mayOpen()
{
    const clsApplication *application = basAllgemein::currentApplication();
    // Before a login there is nobody to ask; the console waits for the club's frame.
    if (!application)
        return false;
    if (application != m_rightApplication || application->LOGIN() != m_rightLogin)
        return askRight();
    return m_rightHeld;
}

void clsDebug::setDatenbank(clsDatenbank *club)
{
    m_datenbank = club;
    if (club && isDebug())
        Show();
}

fDebug *clsDebug::MyWindow()
{
    if (!isDebug() || !mayOpen()) {
        unloadWindow();
        return nullptr;
    }
    if (!m_window) {
        m_window = new fDebug;
        m_window->setParentObj(this);
        m_window->Form_Load();
    }
    return m_window;
}

void clsDebug::unloadWindow()
{
    // The window goes with the next event loop; lines added before that must already load a new one.
    if (fDebug *window = m_window.data()) {
        m_window = nullptr;
        window->Unload();
    }
}

void clsDebug::Show()
{
    if (fDebug *window = MyWindow())
        window->show();
}

void clsDebug::CloseWindow()
{
    if (m_window)
        m_window->close();
}

void clsDebug::Add(const QString &Text, int Color, bool Bold, const QString &Objekt, const QString &Routine)
{
    QString text = Text;
    if (!Objekt.isEmpty() || !Routine.isEmpty()) {
        text = QLatin1Char('[') + fitted(Routine, 15) + QStringLiteral("] ") + text;
        text = QLatin1Char('[') + fitted(Objekt, 25) + QStringLiteral("] ") + text;
    }
    if (!isDebug())
        return;
    // Lines come from everywhere, also while a club opens and while the right is read: only showing the console
    // and its commands ask for the right.
    if (!granted()) {
        unloadWindow();
        return;
    }
    if (!m_watchSQL.isEmpty() && isSqlText(text) &&
        Objekt.left(m_watchSQL.size()).compare(m_watchSQL, Qt::CaseInsensitive) != 0)
        return;

    fDebug *window = MyWindow();
    if (!window)
        return;
    QTextEdit *box = window->Text1;
    if (savedLength(box->toPlainText()) > maxTextLength) {
        QTextCursor first(box->document());
        first.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
        first.removeSelectedText();
    }

    QTextCharFormat format;
    format.setForeground(paletteColor(Color));
    format.setFontWeight(Bold ? QFont::Bold : QFont::Normal);
    QTextCursor cursor(box->document());
    cursor.movePosition(QTextCursor::End);
    const QString line = conv::Format(platform::now(), QStringLiteral("hh:nn:ss")) + QStringLiteral(":> ") + text;
    cursor.insertText(QString(line).remove(QLatin1Char('\r')) + QLatin1Char('\n'), format);
    box->moveCursor(QTextCursor::End);
    // Let the line appear at once, even in the middle of a long run.
    QCoreApplication::processEvents();
}

QString clsDebug::Text() const
{
    if (!m_window)
        return QString();
    return m_window->Text1->toPlainText().replace(QLatin1Char('\n'), crlf);
}

void clsDebug::clear()
{
    if (m_window)
        m_window->Text1->clear();
}

void clsDebug::Execute(const QString &Befehl)
{
    // Asked at every command: a right withdrawn while the console is open stops the next one.
    if (!isDebug() || !askRight()) {
        unloadWindow();
        return;
    }
    Add(Befehl, 13, true);
    const QString word = Befehl.toLower();
    auto is = [&word](std::initializer_list<const char *> words) {
        for (const char *candidate : words) {
            if (word == QLatin1String(candidate))
                return true;
        }
        return false;
    };

    if (Befehl.left(6).toUpper() == QStringLiteral("SELECT")) {
        XX_ExecuteSQL(Befehl);
    } else if (word == QStringLiteral("adressen.count")) {
        if (clsApplication *application = basAllgemein::currentApplication())
            Add(QString::number(application->ADRESSEN()->CountAll()));
    } else if (Befehl.startsWith(QStringLiteral("save "))) {
        XX_SaveToFile(Befehl.mid(5));
    } else if (Befehl.startsWith(QStringLiteral("adressen.item("))) {
        XX_AdressenItem(Befehl.mid(14));
    } else if (Befehl.startsWith(QStringLiteral("adressen."))) {
        XX_Adressen(Befehl.mid(9));
    } else if (Befehl.startsWith(QStringLiteral("watch "))) {
        m_watchSQL = Befehl.mid(6);
    } else if (is({"clear", "cls"})) {
        clear();
    } else if (is({"close", "quit", "exit"})) {
        // The console object lives for the whole run; only its window goes, and the next line loads it again.
        unloadWindow();
    } else if (is({"end", "ende"})) {
        shell::ErrorSink::instance().EndProgram();
    } else if (is({"version", "ver"})) {
        version();
    } else if (is({"time", "uhrzeit", "zeit"})) {
        const QDateTime now = platform::now();
        Add(conv::Format(now, QStringLiteral("dd.mm.yyyy")) + QLatin1Char(' ') +
            conv::Format(now, QStringLiteral("hh:nn:ss")));
    } else if (is({"forms.count", "formscount", "formcount", "form.count"})) {
        int count = 0;
        for (QWidget *widget : QApplication::topLevelWidgets())
            count += widget->isWindow() && !widget->inherits("QMenu") ? 1 : 0;
        Add(QString::number(count));
    } else if (is({"datenbank", "database", "db", "databases", "datenbanken"})) {
        listDatabases();
    } else if (is({"path", "pfade", "pfad"})) {
        listPaths();
    } else if (is({"forms", "formen"})) {
        listForms();
    } else if (is({"errors", "fehler"})) {
        listErrors();
    } else {
        Add(QStringLiteral("Syntax Error"));
    }
}

void clsDebug::version()
{
    const QString folder = kalvera::PfadPROGRAMM();
    const double freeMb = double(QStorageInfo(folder).bytesAvailable()) / 1024.0 / 1024.0;
    Add(QStringLiteral("Kalvera Version ") + kalvera::AppTavoro()->Version());
    Add(QStringLiteral("Freier Speicherplatz: ") + conv::Format(qMax(freeMb, 0.0), QStringLiteral("0.00")) +
        QStringLiteral(" MB"));
}

void clsDebug::listDatabases()
{
    const clsDatenbank *club = m_datenbank;
    const auto value = [club](QString clsDatenbank::*field) { return club ? club->*field : QString(); };
    Add(crlf + QStringLiteral("MV: ") + value(&clsDatenbank::DatenbankMITGL) + crlf + QStringLiteral("FIBU: ") +
        value(&clsDatenbank::DatenbankFIBU) + crlf + QStringLiteral("SYSTEMDATENBANK: ") +
        value(&clsDatenbank::SystemDatenbank) + crlf + QStringLiteral("USER: ") + value(&clsDatenbank::Username));
}

void clsDebug::listPaths()
{
    const clsDatenbank *club = m_datenbank;
    const std::initializer_list<std::pair<const char *, QString clsDatenbank::*>> paths = {
        {"DASI: ", &clsDatenbank::PfadDASI},
        {"DASI FIBU: ", &clsDatenbank::PfadDASI_FIBU},
        {"DASI MV: ", &clsDatenbank::PfadDASI_MV},
        {"DATEN: ", &clsDatenbank::PfadDATEN},
        {"DTA: ", &clsDatenbank::PfadDTA},
        {"EXPORT: ", &clsDatenbank::PfadEXPORT},
        {"EXPORT DATEV: ", &clsDatenbank::PfadEXPORT_DATEV},
        {"EXPORT FA: ", &clsDatenbank::PfadEXPORT_FA},
        {"FIBU: ", &clsDatenbank::PfadFIBU},
        {"PROGRAMM: ", &clsDatenbank::PfadPROGRAMM},
        {"TEXTE: ", &clsDatenbank::PfadTEXTE},
        {"VEREIN: ", &clsDatenbank::PfadVEREIN},
    };
    QString text;
    for (const auto &[label, field] : paths)
        text += crlf + QString::fromUtf8(label) + (club ? club->*field : QString());
    Add(text);
}

void clsDebug::listForms()
{
    QString names;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->isWindow() && !widget->inherits("QMenu"))
            names += widget->objectName() + crlf;
    }
    Add(names, 12);
}

void clsDebug::listErrors()
{
    clsErrors *errors = kalvera::AppTavoro()->Errors();
    if (!errors || errors->Count() == 0) {
        Add(QStringLiteral("Aktuell keine Fehler im Objekt. Ereignisprotokoll wird gestartet."));
        // The event log fills itself at its first tick.
        auto *log = new fEreignisprotokoll;
        log->setAttribute(Qt::WA_DeleteOnClose);
        log->show();
        return;
    }
    QStringList lines;
    const QChar tab = QLatin1Char('\t');
    for (qint32 i = 1; i <= errors->Count(); ++i) {
        const auto error = errors->Item(i);
        lines << error->Datum + tab + error->Uhrzeit + tab + error->Objekt + tab + error->Routine + tab +
                     error->DescriptionOriginal;
    }
    Add(crlf + lines.join(crlf));
}

void clsDebug::XX_ExecuteSQL(const QString &Text)
{
    Add(Text);
    shell::ErrorOperation operation;
    clsApplication *application = basAllgemein::currentApplication();
    const DBRecordsetPtr records =
        application ? application->GetResultset(Text, QString(), QString(), dbOpenDynaset) : DBRecordsetPtr();
    QTextEdit *box = m_window ? m_window->Text1 : nullptr;
    if (records && box) {
        // Result rows are raw text: no time stamp, no colour, no trimming.
        for (const QVector<QVariant> &row : records->GetRows()) {
            QString line;
            for (const QVariant &value : row)
                line += asText(value) + QLatin1Char('\t');
            appendPlain(box, line + crlf);
            QCoreApplication::processEvents();
        }
    }
    if (box)
        appendPlain(box, crlf);
    shell::ErrorSink::instance().HideWaitIndicator();
}

void clsDebug::XX_SaveToFile(const QString &fileName)
{
    QString path = fileName;
    if (path.isEmpty()) {
        path = platform::GetSaveFileName(QStringLiteral("Debug-Ausgabe speichern"), QString(),
                                         QStringLiteral("Textdateien (*.txt)|*.txt|Alle Dateien (*.*)|*.*"));
        if (path.isEmpty())
            return;
    }
    QString failure;
    platform::writeWholeFile(path, (Text() + crlf).toUtf8(), &failure);
    Add(failure.isEmpty() ? QStringLiteral("Datei gespeichert.") : failure);
}

void clsDebug::XX_Adressen(const QString &Command)
{
    clsApplication *application = basAllgemein::currentApplication();
    Add(application ? asText(listMember(*application->ADRESSEN(), Command)) : QString());
}

void clsDebug::XX_AdressenItem(const QString &Command)
{
    const qsizetype close = Command.indexOf(QLatin1Char(')'));
    if (close < 0)
        return;
    const QString position = Command.left(close).trimmed();
    if (!conv::IsNumeric(position)) {
        shell::ErrorSink::instance().ErrorHandling(13, QStringLiteral("Typen unverträglich"), objekt,
                                                   QStringLiteral("Execute"));
        return;
    }
    const qint32 index = qint32(conv::Val(position));
    clsApplication *application = basAllgemein::currentApplication();
    if (index <= 0 || !application)
        return;
    const auto addresses = application->ADRESSEN();
    if (index > addresses->CountAll())
        return;
    const auto item = addresses->ItemAt(index);
    if (!item)
        return;
    const QString member = Command.mid(close + 2);
    Add(asText(itemMember(*item, member)));
}
