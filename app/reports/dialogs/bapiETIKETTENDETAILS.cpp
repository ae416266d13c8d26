/*
 * The page on which a label format is edited: three tabs of input fields beside a sample drawing
 * that marks the measure being edited. One table in the constructor describes the fields and fills
 * m_fields; loading, reading back, comparing and the marker all run over that list. Focus entering
 * a field chooses the marker line and starts a timer that makes it blink, and changing the tab
 * stops it. Callers fill the page with setFormat and take the values back with readInto.
 */
#include "reports/dialogs/bapiETIKETTENDETAILS.h"

#include "controls/basisTextbox.h"
#include "platform/BasicConversions.h"
#include "platform/MessageBoxes.h"
#include "platform/PlainText.h"
#include "tavoro/core/basAllgemein.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace reports {

namespace {

constexpr int kDetailsDigitsOnly = 1;
// Besides the input format, this value decides which fields get the "cm" label.
constexpr int kDetailsDecimal = 5;
// The inputs stand behind the longest caption, "Vertikalabstand der Etiketten".
constexpr int kDetailsIndentation = 2800;

// The sample drawing: sheet, four labels and the text lines of the first one, in twips, and the marker line.
class EtikettenSkizze : public QWidget
{
public:
    // Keeps a reference to the page and reads the marker from it at each paint, so the page only
    // has to call update(). The page is also the widget's parent, which ties their lifetimes
    // together.
    explicit EtikettenSkizze(const bapiETIKETTENDETAILS &page, QWidget *parent) : QWidget(parent), m_page(page)
    {
        setObjectName(QStringLiteral("picSkizze"));
        // 15 twips make one pixel here, so the widget measures 420 by 240 pixels.
        setFixedSize(6300 / 15, 3600 / 15);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // From here on everything is given in twips, the font's pixel size too: 150 becomes 10
        // pixels on screen.
        painter.scale(1.0 / 15, 1.0 / 15);
        // The clip cuts off the labels that run past the sheet. The right column ends at 4140 +
        // 3135 = 7275, while the sheet ends at 240 + 5955 = 6195.
        painter.setClipRect(240, 180, 5955, 3255);
        painter.fillRect(240, 180, 5955, 3255, Qt::white);
        painter.setPen(QPen(Qt::gray, 15));
        for (const QRect &label : {QRect(780, 660, 3135, 1875), QRect(4140, 660, 3135, 1875),
                                   QRect(780, 2760, 3135, 1875), QRect(4140, 2760, 3135, 1875)})
            painter.drawRect(label);
        QFont font = painter.font();
        font.setPixelSize(150);
        painter.setFont(font);
        painter.setPen(Qt::black);
        // Seven lines fit into the first label: the last starts at 780 + 6 * 240 = 2220 and ends
        // at 2415, above the label's lower edge at 2535.
        for (int i = 0; i < 7; ++i)
            painter.drawText(QRect(960, 780 + i * 240, 2775, 195), Qt::AlignLeft | Qt::AlignVCenter,
                             QStringLiteral("Zeile %1").arg(i + 1));
        // The frame lies on the edge of the clip, which would cut off the outer half of its line.
        painter.setClipping(false);
        painter.setPen(QPen(Qt::gray, 15));
        painter.drawRect(240, 180, 5955, 3255);
        if (m_page.markerShown() && !m_page.marker().isNull()) {
            painter.setPen(QPen(Qt::red, 45));
            painter.drawLine(m_page.marker());
        }
    }

private:
    const bapiETIKETTENDETAILS &m_page;
};

} // namespace

// The order of construction matters: the tab pages come first because the fields are placed in
// them, and the drawing and timer come before the signal handlers that use them.
bapiETIKETTENDETAILS::bapiETIKETTENDETAILS(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("bapiETIKETTENDETAILS"));
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("C1Tab"));
    struct DetailField
    {
        // `page` must equal one of the tab titles below, since it is the key by which the layout
        // is found. `value` is null for the name, the one field that holds text instead of a
        // number.
        const char *page, *name, *caption;
        double LabelFormat::*value;
        int input;
        QLineF marker;
        // When false, focus leaves the marker where it was: going from the label height to an
        // inner margin on the same tab keeps the height line blinking.
        bool movesMarker;
    };
    // A line of no length is never drawn, so a field that uses it with movesMarker set clears the
    // marker.
    const QLineF none(0, 0, 0, 0);
    const DetailField detailFields[] = {
        {"Grunddaten", "txtCAPTION", "Name", nullptr, 0, none, true},
        {"Grunddaten", "txtANZBAHNEN", "Anzahl Etiketten pro Spalte", &LabelFormat::ANZBAHNEN, kDetailsDigitsOnly, none,
         true},
        {"Grunddaten", "txtANZETIKETTENPROBAHN", "Anzahl Etiketten pro Zeile", &LabelFormat::ANZETIKETTENPROBAHN,
         kDetailsDigitsOnly, none, true},
        {"Etikettendetails", "txtETIKETTENHOEHE", "Höhe der Etiketten", &LabelFormat::ETIKETTENHOEHE, kDetailsDecimal,
         QLineF(660, 2520, 660, 660), true},
        {"Etikettendetails", "txtETIKETTENBREITE", "Breite der Etiketten", &LabelFormat::ETIKETTENBREITE,
         kDetailsDecimal, QLineF(3900, 540, 780, 540), true},
        {"Ränder", "txtRANDLINKS", "Linker Seitenrand", &LabelFormat::RANDLINKS, kDetailsDecimal,
         QLineF(260, 1680, 760, 1680), true},
        {"Ränder", "txtRANDOBEN", "Oberer Seitenrand", &LabelFormat::RANDOBEN, kDetailsDecimal,
         QLineF(2160, 180, 2160, 660), true},
        {"Ränder", "txtRANDRECHTS", "Rechter Seitenrand", &LabelFormat::RANDRECHTS, kDetailsDecimal, none, true},
        {"Ränder", "txtRANDUNTEN", "Unterer Seitenrand", &LabelFormat::RANDUNTEN, kDetailsDecimal, none, true},
        {"Ränder", "txtABSTANDVERTIKAL", "Vertikalabstand der Etiketten", &LabelFormat::ABSTANDVERTIKAL,
         kDetailsDecimal, QLineF(2160, 2760, 2160, 2520), true},
        {"Ränder", "txtABSTANDHORIZONTAL", "Horizontalabst. der Etiketten", &LabelFormat::ABSTANDHORIZONTAL,
         kDetailsDecimal, QLineF(4140, 1680, 3900, 1680), true},
        {"Etikettendetails", "txtINNENRANDLINKS", "Linker innerer Seitenrand", &LabelFormat::INNENRANDLINKS,
         kDetailsDecimal, none, false},
        {"Etikettendetails", "txtINNENRANDRECHTS", "Rechter innerer Seitenrand", &LabelFormat::INNENRANDRECHTS,
         kDetailsDecimal, none, false},
        {"Etikettendetails", "txtINNENRANDOBEN", "Oberer innerer Seitenrand", &LabelFormat::INNENRANDOBEN,
         kDetailsDecimal, none, false},
        {"Etikettendetails", "txtINNENRANDUNTEN", "Unterer innerer Seitenrand", &LabelFormat::INNENRANDUNTEN,
         kDetailsDecimal, none, false},
    };
    std::map<QString, QVBoxLayout *> pages;
    for (const char *title : {"Grunddaten", "Ränder", "Etikettendetails"}) {
        auto *page = new QWidget(m_tabs);
        pages[QString::fromUtf8(title)] = new QVBoxLayout(page);
        m_tabs->addTab(page, QString::fromUtf8(title));
    }
    // Within a tab the fields appear in the order of the table.
    for (const DetailField &entry : detailFields) {
        QVBoxLayout *layout = pages[QString::fromUtf8(entry.page)];
        auto *box = new basisTextbox(layout->parentWidget());
        box->setObjectName(QLatin1String(entry.name));
        box->setCaption(QString::fromUtf8(entry.caption));
        box->setIndentation(kDetailsIndentation);
        if (entry.input)
            box->setInputFormat(entry.input);
        // Focus may land on a widget inside the text box, so the filter is installed on the box
        // and on all its inner widgets.
        box->installEventFilter(this);
        for (QWidget *inner : box->findChildren<QWidget *>())
            inner->installEventFilter(this);
        if (entry.value) {
            auto *row = new QHBoxLayout;
            row->addWidget(box, 1);
            if (entry.input == kDetailsDecimal)
                row->addWidget(new platform::PlainLabel(QStringLiteral("cm"), layout->parentWidget()));
            layout->addLayout(row);
        } else {
            layout->addWidget(box);
        }
        m_fields.push_back({box, entry.value, entry.marker, entry.movesMarker});
        // A sheet holds at least one row of at least one label: a count below 1 is refused as it is typed.
        if (entry.input == kDetailsDigitsOnly)
            connect(box, &basisTextbox::MyValidate, this,
                    [box, caption = QString::fromUtf8(entry.caption)](bool &cancel) {
                        // Setting `cancel` refuses the input; a text that yields 0 gets the
                        // message, a 1 passes.
                        if (conv::Val(box->Text()) >= 1)
                            return;
                        platform::MsgBox(QString::fromUtf8("Bitte geben Sie für \"%1\" mindestens 1 an.").arg(caption),
                                         platform::vbInformation, QStringLiteral("Hinweis"));
                        cancel = true;
                    });
    }
    // The stretch has to follow the last field of each tab, so that it takes up the free space
    // below them.
    for (auto &[title, layout] : pages)
        layout->addStretch(1);

    m_drawing = new EtikettenSkizze(*this, this);
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("tmrMarker"));
    // The marker changes every 600 ms, so a full blink takes 1.2 seconds.
    m_timer->setInterval(600);
    connect(m_timer, &QTimer::timeout, this, [this] {
        m_markerShown = !m_markerShown;
        m_drawing->update();
    });
    // A marker belongs to a field of the tab just left, so it is removed and the blinking stops
    // until a field gets the focus again.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this] {
        m_marker = QLineF(0, 0, 0, 0);
        m_timer->stop();
        m_drawing->update();
    });
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_tabs, 1);
    layout->addWidget(m_drawing, 0, Qt::AlignTop);
}

// True from the first focus on a field until the tab changes.
bool bapiETIKETTENDETAILS::blinking() const
{
    return m_timer->isActive();
}

// Only watches: the event goes on to the base class, so the focus works as usual. The marker is
// shown at once and the timer restarted, so a newly focused field never begins in the dark half of
// a blink.
bool bapiETIKETTENDETAILS::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn)
        for (const Field &field : m_fields)
            if (watched == field.box || field.box->isAncestorOf(qobject_cast<QWidget *>(watched))) {
                if (field.movesMarker)
                    m_marker = field.marker;
                m_markerShown = true;
                m_timer->start();
                m_drawing->update();
                break;
            }
    return QWidget::eventFilter(watched, event);
}

// Numbers are written with conv::CStr, and IsDirty compares against the same conversion. Changing
// only one of them would make an untouched page look edited.
void bapiETIKETTENDETAILS::setFormat(const LabelFormat &format)
{
    for (const Field &field : m_fields)
        field.box->setText(field.value ? conv::CStr(format.*field.value) : format.CAPTION);
}

// Values are written field by field, so after false `format` may already hold those that stand
// before the refused one. Callers should go on with it only after true.
bool bapiETIKETTENDETAILS::readInto(LabelFormat &format) const
{
    for (const Field &field : m_fields) {
        if (!field.value) {
            format.CAPTION = field.box->Text();
            continue;
        }
        bool ok = false;
        const double value = conv::CDbl(field.box->Text(), &ok);
        // A blank field is refused like a text that is no number, and is not taken as 0.
        if (!ok || field.box->Text().trimmed().isEmpty()) {
            basAllgemein::ErrorHandling(13,
                                        QStringLiteral("Typen unverträglich: \"%1\" ist keine Zahl (%2).")
                                            .arg(field.box->Text(), field.box->Caption()),
                                        QStringLiteral("bapiETIKETTENDETAILS"), QStringLiteral("DataToBapi"));
            return false;
        }
        format.*field.value = value;
    }
    return true;
}

// The least a format needs: both counts at 1 or more, height and width above 0. Margins and gaps
// are not checked. askForSizes has to judge the same four values alike, or a format could be
// turned down without a message.
bool bapiETIKETTENDETAILS::hasSizes(const LabelFormat &format)
{
    return conv::CInt(format.ANZBAHNEN) >= 1 && conv::CInt(format.ANZETIKETTENPROBAHN) >= 1 &&
           format.ETIKETTENHOEHE > 0 && format.ETIKETTENBREITE > 0;
}

void bapiETIKETTENDETAILS::askForSizes(const LabelFormat &format)
{
    const struct
    {
        double LabelFormat::*value;
        // The value must be greater than this. For the counts 0.5 is still asked for and 0.6
        // passes; for the sizes anything above 0 will do.
        double least;
        const char *what;
    } sizes[] = {
        {&LabelFormat::ANZBAHNEN, 0.5, "die Anzahl der Etiketten pro Spalte"},
        {&LabelFormat::ANZETIKETTENPROBAHN, 0.5, "die Anzahl der Etiketten pro Zeile"},
        {&LabelFormat::ETIKETTENHOEHE, 0, "die Höhe der Etiketten"},
        {&LabelFormat::ETIKETTENBREITE, 0, "die Breite der Etiketten"},
    };
    // Asks only for the first missing value in the order of the table; the next one comes up at
    // the next call. If nothing is missing, nothing happens.
    for (const auto &size : sizes) {
        if (format.*size.value > size.least)
            continue;
        platform::MsgBox(QString::fromUtf8("Das Etikettenformat ist noch nicht vollständig. Bitte geben Sie %1 an.")
                             .arg(QString::fromUtf8(size.what)),
                         platform::vbInformation, QStringLiteral("Hinweis"));
        for (const Field &field : m_fields)
            if (field.value == size.value) {
                // The tab is changed before the focus is set, because the change clears the marker
                // and the focus then sets the one for this field.
                m_tabs->setCurrentWidget(field.box->parentWidget());
                field.box->setFocus(Qt::OtherFocusReason);
            }
        return;
    }
}

// Compares texts, not numbers: "05" in place of "5" counts as a change although the value is the
// same.
bool bapiETIKETTENDETAILS::IsDirty(const LabelFormat &shown) const
{
    for (const Field &field : m_fields)
        if (field.box->Text() != (field.value ? conv::CStr(shown.*field.value) : shown.CAPTION))
            return true;
    return false;
}

} // namespace reports
