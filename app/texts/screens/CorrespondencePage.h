#pragma once
// The member record's correspondence tab: the correspondence list of the record's address, without its toolbar,
// opening letters in the editor without bringing it forward.

#include "forms/RecordPage.h"

namespace textscreens {

class bapiTEXTLVIEW;

class CorrespondencePage : public forms::RecordPage
{
    Q_OBJECT
public:
    explicit CorrespondencePage(QWidget *parent = nullptr);

    void setParentObj(const std::shared_ptr<QObject> &object) override;
    void setReadOnly(bool value) override;
    void Refresh() override;

    bapiTEXTLVIEW *view() const { return m_view; }

private:
    bapiTEXTLVIEW *m_view;
};

} // namespace textscreens
