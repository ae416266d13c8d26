/*
 * Shows the member's number and name in one bold label.
 */
#include "members/record/MemberHeaderLine.h"

#include "tavoro/members/clsADRESSENItem.h"

namespace record {

MemberHeaderLine::MemberHeaderLine(QWidget *parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("bapiMitgliedskopf"));
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
}

void MemberHeaderLine::setParentObj(QObject *address)
{
    const auto *member = qobject_cast<clsADRESSENItem *>(address);
    // An object of another class casts to null and empties the line just as nullptr does.
    if (!member) {
        clear();
        return;
    }
    // Without a number above 0 the prefix is dropped and the name stands alone.
    const QString number = member->MITGL_NR() > 0 ? QStringLiteral("Mitglied %1: ").arg(qint64(member->MITGL_NR()))
                                                  : QString();
    setText(number + member->FullName());
}

} // namespace record
