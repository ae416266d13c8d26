/*
 * Lets the user choose a folder by drive and tree and returns it in Directory, with Cancel telling
 * how the dialog was left. m_path holds the current choice with forward slashes: a click in the
 * tree sets it through the selection model, while setDrive and setPath check a folder and set it
 * through showPath. Only cmdOK_Click copies it to Directory, in the platform's notation.
 */
#include "controls/fPfadWaehlen.h"

#include "controls/DialogButtons.h"

#include "platform/ClubFolder.h"
#include "platform/MakeFolders.h"
#include "tavoro/core/basAllgemein.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

const QString fPfadWaehlenName = QStringLiteral("fPfadWaehlen");

bool isReadableFolder(const QString &path)
{
    // A folder of a club's held for the session is readable where it can be opened through the club as held.
    if (platform::heldClubOf(path)) {
        platform::HeldFolder folder;
        return platform::holdFolder(path, path, nullptr, &folder);
    }
    const QFileInfo info(path);
    return info.exists() && info.isDir() && info.isReadable();
}

// Where an unreadable drive sends both lists: the machine's first drive (the system drive).
QString fallbackDrive()
{
    // Where the system lists no drives, the root path serves as the start.
    const QFileInfoList drives = QDir::drives();
    return drives.isEmpty() ? QDir::rootPath() : drives.first().absoluteFilePath();
}

} // namespace

fPfadWaehlen::fPfadWaehlen(QWidget *parent) : QDialog(parent)
{
    setObjectName(fPfadWaehlenName);
    setWindowTitle(QStringLiteral("Bitte Pfad auswählen"));

    m_drive = new QComboBox(this);
    m_drive->setObjectName(QStringLiteral("Drive"));
    for (const QFileInfo &drive : QDir::drives())
        m_drive->addItem(QDir::toNativeSeparators(drive.absoluteFilePath()), drive.absoluteFilePath());

    m_folders = new QFileSystemModel(this);
    m_folders->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    m_dir = new QTreeView(this);
    m_dir->setObjectName(QStringLiteral("Dir"));
    m_dir->setModel(m_folders);
    // Column 0 holds the name; the model's further columns, such as size and date, are of no use
    // for choosing a folder.
    for (int column = 1; column < m_folders->columnCount(); ++column)
        m_dir->setColumnHidden(column, true);
    m_dir->header()->hide();

    const DialogButtons buttons = okCancelRow(this);
    m_cmdOK = buttons.ok;
    m_cmdAbbrechen = buttons.cancel;
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_drive);
    layout->addWidget(m_dir, 1);
    layout->addLayout(buttons.row);
    resize(420, 380);

    // activated comes only from the user's own choice, so the index set in setDrive does not call
    // setDrive again.
    connect(m_drive, &QComboBox::activated, this, [this](int index) { setDrive(m_drive->itemData(index).toString()); });
    connect(m_dir->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &current) {
        if (current.isValid())
            m_path = QDir::cleanPath(m_folders->filePath(current));
    });
    connect(m_cmdOK, &QPushButton::clicked, this, &fPfadWaehlen::cmdOK_Click);
    connect(m_cmdAbbrechen, &QPushButton::clicked, this, &fPfadWaehlen::cmdAbbrechen_Click);

    if (m_drive->count() > 0)
        setDrive(m_drive->itemData(0).toString());
}

fPfadWaehlen::~fPfadWaehlen() = default;

QString fPfadWaehlen::CurrentDrive() const
{
    return m_drive->currentData().toString();
}

// The root is brought to the form the entries carry as data, with forward slashes and one at the
// end, or findData would miss it. A share "//srv/daten" becomes "//srv/daten/" and, if not listed
// yet, gets an entry of its own.
void fPfadWaehlen::setDrive(const QString &drive)
{
    QString root = QDir::fromNativeSeparators(drive);
    if (!isReadableFolder(root))
        root = fallbackDrive(); // an empty or missing drive is no error: the user simply starts elsewhere
    root = QDir(root).absolutePath();
    if (!root.endsWith(QLatin1Char('/')))
        root += QLatin1Char('/');
    int index = m_drive->findData(root);
    if (index < 0) {
        m_drive->addItem(QDir::toNativeSeparators(root), root);
        index = m_drive->count() - 1;
    }
    const QSignalBlocker blocker(m_drive);
    m_drive->setCurrentIndex(index);
    showPath(root);
}

// Unlike setDrive this does not turn to another folder: an unreadable path is reported and the
// current choice stays.
void fPfadWaehlen::setPath(const QString &path)
{
    const QString folder = QDir::fromNativeSeparators(path);
    if (!isReadableFolder(folder)) {
        basAllgemein::ErrorHandling(76, QStringLiteral("Pfad nicht gefunden: ") + path, fPfadWaehlenName,
                                    QStringLiteral("Path"));
        return;
    }
    showPath(QDir(folder).absolutePath());
}

// m_path is set directly because the blocked selection model does not report the new current
// folder. setRootPath makes the model read and watch the folder; the tree still shows everything
// above it.
void fPfadWaehlen::showPath(const QString &path)
{
    m_path = QDir::cleanPath(path);
    m_folders->setRootPath(m_path);
    const QModelIndex index = m_folders->index(m_path);
    const QSignalBlocker blocker(m_dir->selectionModel());
    m_dir->setCurrentIndex(index);
    m_dir->expand(index);
    m_dir->scrollTo(index);
}

void fPfadWaehlen::cmdOK_Click()
{
    Cancel = false;
    Directory = QDir::toNativeSeparators(m_path);
    accept();
}

void fPfadWaehlen::cmdAbbrechen_Click()
{
    reject();
}

void fPfadWaehlen::reject()
{
    Cancel = true;
    // Emptied so that the folder of an earlier "OK" can't be taken for the result of this showing.
    Directory.clear();
    QDialog::reject();
}
