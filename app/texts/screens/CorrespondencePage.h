#pragma once
// The correspondence list of an address as a page: in the member record's tab without its toolbar, opening letters
// in the editor without bringing it forward; in the address list's side panel with its toolbar, the folders above
// the letters.

#include "forms/RecordPage.h"

namespace textscreens {

class bapiTEXTLVIEW;

class CorrespondencePage : public forms::RecordPage
{
    Q_OBJECT
public:
    enum class Host { RecordTab, SidePanel };
    explicit CorrespondencePage(Host host = Host::RecordTab, QWidget *parent = nullptr);

    void setParentObj(const std::shared_ptr<QObject> &object) override;
    void setReadOnly(bool value) override;
    void Refresh() override;

    bapiTEXTLVIEW *view() const { return m_view; }

private:
    bapiTEXTLVIEW *m_view;
};

} // namespace textscreens
