#pragma once
// The line above a page of the member record that names the member the page shows: member number and name. It
// stands in for the record window's member header on the pages of this folder.

#include <QLabel>

namespace record {

class MemberHeaderLine : public QLabel
{
public:
    explicit MemberHeaderLine(QWidget *parent = nullptr);
    // The member's address item (nullptr empties the line); shown again on every call.
    void setParentObj(QObject *address);
};

} // namespace record
