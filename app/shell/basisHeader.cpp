/*
 * Lays out a fixed-height band with a picture and a title on the left and a sub-text on the right,
 * and places them anew on each resize. The labels sit on picBack, a panel inset from the
 * surrounding border. The setters write straight into the labels, which also hold the texts the
 * getters return; placeSubText runs after each change of text or size.
 */
#include "shell/basisHeader.h"

#include "controls/basisTextboxMetrics.h"
#include "platform/PlainText.h"
#include "spooler/ui/basisBorder.h"

#include <QLabel>

namespace {

// The window layout, designed in twips.
constexpr int kHeight = controls::px(720);
constexpr int kBackMargin = controls::px(45);
constexpr int kSubTextRightGap = controls::px(180);
constexpr int kPictureSize = 32;
constexpr int kPictureLeft = controls::px(120);
constexpr int kCaptionLeft = kPictureLeft + kPictureSize + controls::px(120);

} // namespace

// Siblings made later lie on top, so picBack covers the border except for its edge. The labels
// need picBack as parent and are therefore made after it.
basisHeader::basisHeader(QWidget *parent)
    : QWidget(parent), m_border(new basisBorder(this)), picBack(new QWidget(this)),
      ProgImage(new platform::PlainLabel(picBack)), Label1(new platform::PlainLabel(picBack)),
      lblSubText(new platform::PlainLabel(picBack))
{
    setObjectName(QStringLiteral("basisHeader"));
    picBack->setObjectName(QStringLiteral("picBack"));
    ProgImage->setObjectName(QStringLiteral("ProgImage"));
    Label1->setObjectName(QStringLiteral("Label1"));
    lblSubText->setObjectName(QStringLiteral("lblSubText"));

    ProgImage->setFixedSize(kPictureSize, kPictureSize);
    QFont captionFont = Label1->font();
    captionFont.setBold(true);
    // A standard font of 10 points gives a title of 14.
    captionFont.setPointSizeF(captionFont.pointSizeF() * 1.4);
    Label1->setFont(captionFont);
    Label1->setText(QStringLiteral("Adress- und Mitgliederstamm"));
    QFont subFont = lblSubText->font();
    subFont.setBold(true);
    lblSubText->setFont(subFont);

    setFixedHeight(kHeight);
    XX_Resize();
}

int basisHeader::fixedHeight()
{
    return kHeight;
}

void basisHeader::setPicture(const QIcon &New_Picture)
{
    m_picture = New_Picture;
    // A null icon empties the label, so no earlier picture remains.
    ProgImage->setPixmap(New_Picture.isNull() ? QPixmap() : New_Picture.pixmap(kPictureSize, kPictureSize));
}

QString basisHeader::Caption() const
{
    return Label1->text();
}

void basisHeader::setCaption(const QString &value)
{
    Label1->setText(value);
    Label1->adjustSize();
}

void basisHeader::setSubText(const QString &value)
{
    // Capitals can lengthen the text: "Straße" becomes "STRASSE", so it is measured after the
    // conversion.
    lblSubText->setText(value.toUpper());
    placeSubText();
}

QString basisHeader::SubText() const
{
    return lblSubText->text();
}

void basisHeader::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    XX_Resize();
}

void basisHeader::XX_Resize()
{
    m_border->setGeometry(rect());
    picBack->setGeometry(kBackMargin, kBackMargin, qMax(0, width() - 2 * kBackMargin),
                         qMax(0, height() - 2 * kBackMargin));
    ProgImage->move(kPictureLeft, (picBack->height() - kPictureSize) / 2);
    Label1->adjustSize();
    Label1->move(kCaptionLeft, (picBack->height() - Label1->height()) / 2);
    placeSubText();
}

void basisHeader::placeSubText()
{
    // Right-aligned against the header's width, whatever the length of the text.
    lblSubText->adjustSize();
    // The position counts from the left of picBack, which itself starts kBackMargin inside the
    // header. The text thus ends 180 - 45 = 135 twips before the header's right edge.
    lblSubText->move(width() - (lblSubText->width() + kSubTextRightGap),
                     (picBack->height() - lblSubText->height()) / 2);
    // Where a long title and the sub-text meet, the sub-text stays readable on top.
    lblSubText->raise();
}
