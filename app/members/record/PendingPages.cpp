/*
 * Supplies the page of the correspondence tab. An installed correspondence factory makes it;
 * otherwise a placeholder shows the note about a later version. Both are a RecordPage, so the
 * caller needs no case of its own.
 */
#include "members/record/PendingPages.h"
#include "members/LetterHooks.h"
#include "platform/PlainText.h"

#include "forms/Layout.h"
#include "forms/RecordPage.h"
#include "members/record/LaterVersion.h"

#include <QLabel>

namespace {

class PendingRecordPage : public forms::RecordPage
{
public:
    PendingRecordPage(const char *name, QWidget *parent) : RecordPage(parent)
    {
        setObjectName(QLatin1String(name));
        auto *note = new platform::PlainLabel(members::record::laterVersionText(), this);
        note->setObjectName(QStringLiteral("lblPending"));
        note->setAlignment(Qt::AlignCenter);
        forms::column(this, {note});
    }
    void setParentObj(const std::shared_ptr<QObject> &object) override { m_object = object; }
    // Nothing on the placeholder can be edited, so there is no state to switch.
    void setReadOnly(bool) override {}

private:
    std::shared_ptr<QObject> m_object;
};

} // namespace

namespace members::record {

forms::RecordPage *createKorrespondenz(QWidget *parent)
{
    // The factory is tested on each call, so one installed later applies only to pages made after
    // that.
    if (const auto &factory = members::correspondencePageFactory())
        return factory(parent);
    return new PendingRecordPage("bapiKORRESPONDENZ", parent);
}

} // namespace members::record
