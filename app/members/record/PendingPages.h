#pragma once
// The tab of the member record whose page comes with later work: the correspondence. Its factory gives an empty page
// on the record page contract under the real page's name; the window makes each tab's page only through its
// factory, so the real page takes its place by changing the factory alone.

class QWidget;

namespace forms {
class RecordPage;
}

namespace members::record {

forms::RecordPage *createKorrespondenz(QWidget *parent);

} // namespace members::record
