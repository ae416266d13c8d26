/*
 * Holds one program's content widget at a time inside a program window and relays commands to it
 * by member name. LoadPrg asks the old content whether it may go, deletes it, creates the new one
 * and takes it through a fixed series of calls. Later commands, from the window or from the search
 * bar's signals, run through Call and CallWith to shell::callByName. The methods share m_content,
 * which turns null by itself when the widget is destroyed, so those that need it test it first.
 * Captions, Colindex and CloseWindow have an effect only after setMDIForm has handed over the
 * window.
 */
#include "shell/basisContainer.h"

#include "controls/basisSuchen.h"
#include "controls/basisTextboxMetrics.h"
#include "platform/WaitIndicator.h"
#include "shell/clsApp.h"
#include "shell/CommandCall.h"
#include "shell/ContentControl.h"
#include "shell/ContentRegistry.h"
#include "shell/ErrorSink.h"
#include "shell/fMDIChild.h"
#include "shell/Startup.h"
#include "shell/Trace.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsPROGRAMMEItem.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QLayout>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

const QString className = QStringLiteral("basisContainer");
constexpr int margin = controls::px(60);
constexpr int searchHeight = controls::px(450);
constexpr int hostTopWithSearch = controls::px(480);

} // namespace

basisContainer::basisContainer(QWidget *parent)
    : QWidget(parent), m_search(new basisSuchen(this)), m_host(new QWidget(this))
{
    m_host->setObjectName(QStringLiteral("MyContainer"));
    m_search->setObjectName(QStringLiteral("basisSuchen"));
    // Stays hidden until LoadPrg loads a program whose KZSEARCHABLE is set.
    m_search->hide();
    // SearchFor is a non-const reference to the sender's string, so the slot has to run inside the
    // emit; a queued call could not carry it.
    connect(m_search, &basisSuchen::Search, this, &basisContainer::basisSuchen_Search, Qt::DirectConnection);
    connect(m_search, &basisSuchen::ShowAll, this, &basisContainer::basisSuchen_ShowAll);
    connect(m_search, &basisSuchen::ExtendedSearch, this, &basisContainer::basisSuchen_ExtendedSearch);
    // The content asks for another size as what it shows changes: the window follows its least width.
    m_host->installEventFilter(this);
}

bool basisContainer::eventFilter(QObject *watched, QEvent *event)
{
    // Qt sends LayoutRequest when the size needs of a child have changed. For a maximised window
    // in an area of 800 x 600 with a least size of 900 x 200, the resize below gives 900 x 600.
    // The event is passed on afterwards, so the host still handles it.
    if (watched == m_host && event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        // The window's layout takes the new least width at once, also where it waits for a request of its own.
        if (QLayout *layout = parentWidget() ? parentWidget()->layout() : nullptr) {
            layout->invalidate();
            layout->activate();
        }
        // A maximised window as large as the area again (without the scroll bars it needs no more), which it outgrew
        // while its content asked for more.
        if (auto *window = qobject_cast<QMdiSubWindow *>(parentWidget());
            window && window->isMaximized() && window->mdiArea())
            window->resize(window->mdiArea()->contentsRect().size().expandedTo(window->minimumSize()));
    }
    return QWidget::eventFilter(watched, event);
}

// The search bar and the host are children of this widget and the content is a child of the host,
// so Qt deletes them along with it.
basisContainer::~basisContainer() = default;

void basisContainer::report(const QString &message, const QString &routine, qint32 number)
{
    shell::ErrorSink::instance().ErrorHandling(number, message, className, routine);
}

// The returned content is not always that of the requested program: a null Programm, or an old
// content that sets Cancel, leaves the loaded content in place and returns it.
QWidget *basisContainer::LoadPrg(const std::shared_ptr<clsPROGRAMMEItem> &Programm)
{
    if (!Programm)
        return m_content;
    QElapsedTimer stopwatch;
    stopwatch.start();
    const QString progId = Programm->PROGID();

    shell::Trace(QStringLiteral("Überprüfe, ob das Programm ") + progId + QStringLiteral(" gerade das aktuelle ist."));
    // m_loadedProgId is kept in capitals, so "conToday" and "CONTODAY" count as the same program
    // and the content is not built a second time.
    if (progId.toUpper() != m_loadedProgId) {
        shell::Trace(QStringLiteral("Eventuell vorhandener Container innhalb des BasisContainers entfernen."));
        bool keepOld = false;
        if (m_content) {
            keepOld = UnloadCON(false);
            if (!keepOld) {
                // The old content is gone before the new one is created. Clearing the identifier
                // with it means that after a failed creation the next request for any program
                // tries again.
                delete m_content.data();
                m_content = nullptr;
                m_loadedProgId.clear();
            }
        }
        if (!keepOld) {
            platform::ShowBitteWarten();
            shell::Trace(QStringLiteral("Laden des neuen Containers ") + progId + QStringLiteral(" - ") +
                         Programm->NAME());
            QWidget *content = shell::createContent(progId);
            if (!content) {
                report(QStringLiteral("Das Programm ") + progId +
                           QStringLiteral(" ist in dieser Version nicht "
                                          "enthalten."),
                       QStringLiteral("LoadPrg"), 429);
                return nullptr;
            }
            content->setObjectName(Programm->NAME());
            // setParent hides a widget, hence the show() further down. m_content has to be set
            // before the first Call, which would otherwise return without doing anything.
            content->setParent(m_host);
            m_content = content;
            Call(QStringLiteral("ApplyMenu"), {QVariant::fromValue<qint16>(static_cast<qint16>(Programm->KEY()))});
            shell::Trace(QStringLiteral("SetParentObj aufrufen um Daten zu laden."));
            content->show();
            Call(QStringLiteral("SetParentObj"));
            shell::Trace(QStringLiteral("Ressourcen und Init ausführen."));
            LoadRes();
            Call(QStringLiteral("Init"));
            // The content gets its size before RefreshContent, so that it fills itself at the
            // host's current measure.
            content->setGeometry(m_host->rect());
            Call(QStringLiteral("RefreshContent"));
            m_loadedProgId = progId.toUpper();
            m_search->setVisible(Programm->KZSEARCHABLE());
            shell::Trace(QStringLiteral("Resize ausführen."));
            // The search bar may just have appeared or gone, which moves the top of the host; the
            // content is therefore sized once more, and updateGeometry announces the new least
            // width.
            XX_Resize();
            updateGeometry();
            platform::HideBitteWarten();
        }
    }

    // Nanoseconds to milliseconds: 2,500,000 become 2.5. The time is also logged when nothing had
    // to be loaded or the old content stayed.
    const double elapsed = static_cast<double>(stopwatch.nsecsElapsed()) / 1e6;
    if (kalvera::AppTavoro()->IsLog() && elapsed > 0)
        basAllgemein::WriteLogFile(className, QStringLiteral("LoadPrg"),
                                   QStringLiteral("Dauer: ") + QLocale().toString(elapsed, 'f', 2) +
                                       QStringLiteral(" ms - Start des Programms: ") + Programm->NAME());
    return m_content;
}

// The class's own name comes back only if it is declared with Q_OBJECT; otherwise it is that of
// the nearest base that is.
QString basisContainer::CurName() const
{
    return m_content ? QString::fromLatin1(m_content->metaObject()->className()) : QString();
}

// args is a copy, so whatever the content writes into it is lost here; UnloadCON uses CallWith for
// that reason.
QVariant basisContainer::Call(const QString &member, QVariantList args)
{
    return CallWith(member, args);
}

QVariant basisContainer::CallWith(const QString &member, QVariantList &args)
{
    if (!m_content)
        return QVariant();
    QVariant result;
    if (!shell::callByName(m_content, member, args, &result))
        report(QStringLiteral("Objekt unterstützt diese Eigenschaft oder Methode nicht: ") + member, member);
    return result;
}

void basisContainer::LoadRes()
{
    m_search->LoadRes();
    Call(QStringLiteral("LoadRes"));
}

bool basisContainer::UnloadCON(bool Cancel)
{
    if (!m_content)
        return Cancel;
    // CallWith hands this list on by reference, and its first element afterwards holds the
    // content's answer. A content that leaves it alone returns the flag passed in, so LoadPrg's
    // false lets the unloading go ahead.
    QVariantList args{Cancel};
    CallWith(QStringLiteral("UnloadCON"), args);
    return args.at(0).toBool();
}

bool basisContainer::IsDirty()
{
    return m_content && Call(QStringLiteral("IsDirty")).toBool();
}

bool basisContainer::ReadOnly()
{
    return m_content && Call(QStringLiteral("ReadOnly")).toBool();
}

void basisContainer::setReadOnly(bool value)
{
    if (m_content)
        Call(QStringLiteral("setReadOnly"), {value});
}

// 0 stands for no content as well as for an answer that is not a number.
qint16 basisContainer::CurrentColIndex()
{
    return m_content ? static_cast<qint16>(Call(QStringLiteral("CurrentColIndex")).toInt()) : 0;
}

// Unlike IsDirty or ReadOnly, a missing content is reported here. An answer that holds no QObject
// pointer becomes nullptr.
QObject *basisContainer::ParentObj()
{
    if (!m_content) {
        report(QStringLiteral("Es ist kein Programm geladen."), QStringLiteral("ParentObj (Get)"), 91);
        return nullptr;
    }
    return Call(QStringLiteral("ParentObj")).value<QObject *>();
}

void basisContainer::setParentObj(QObject *value)
{
    if (!m_content) {
        report(QStringLiteral("Es ist kein Programm geladen."), QStringLiteral("ParentObj (Set)"), 91);
        return;
    }
    Call(QStringLiteral("setParentObj"), {QVariant::fromValue(value)});
}

void basisContainer::SetCaption(const QString &text)
{
    if (m_window)
        m_window->setWindowTitle(text);
}

void basisContainer::SetHeaderCaption(const QString &text)
{
    if (m_window)
        m_window->SetHeaderCaption(text);
}

qint16 basisContainer::Colindex() const
{
    return m_window ? m_window->Colindex : 0;
}

// A window whose Colindex is 0 is left open, without a report.
void basisContainer::CloseWindow()
{
    if (m_window && m_window->Colindex > 0)
        m_window->closeByProgram();
}

QSize basisContainer::minimumSizeHint() const
{
    // As wide as the search bar and the content can be laid out in, so that a window tiled beside others keeps their
    // controls whole; the height stays the window's.
    int width = m_content ? std::max(m_content->minimumSizeHint().width(), m_content->minimumWidth()) : 0;
    // isVisibleTo also counts a search bar whose window is not on the screen yet, so the width is
    // right before the first showing.
    if (m_search->isVisibleTo(this))
        width = std::max(width, m_search->minimumSizeHint().width());
    // With a content of 500 pixels and a visible search bar of 620, the result is 620 plus the
    // margin on both sides.
    return {width + 2 * margin, 0};
}

void basisContainer::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    XX_Resize();
}

void basisContainer::XX_Resize()
{
    const int top = m_search->isVisibleTo(this) ? hostTopWithSearch : margin;
    m_search->setGeometry(margin, margin, qMax(0, width() - 2 * margin), searchHeight);
    // qMax keeps the sizes from going negative while the container is smaller than its margins.
    m_host->setGeometry(margin, top, qMax(0, width() - 2 * margin), qMax(0, height() - top - margin));
    if (m_content)
        m_content->setGeometry(m_host->rect());
}

void basisContainer::basisSuchen_Search(QString &SearchFor)
{
    Call(QStringLiteral("Search"), {SearchFor});
}

void basisContainer::basisSuchen_ShowAll()
{
    platform::ShowBitteWarten();
    Call(QStringLiteral("ShowAll"));
    platform::HideBitteWarten();
}

void basisContainer::basisSuchen_ExtendedSearch()
{
    Call(QStringLiteral("ExtendedSearch"));
}
