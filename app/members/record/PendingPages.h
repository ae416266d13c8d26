#pragma once
// The tabs of the member record whose pages come with later work: functions, honours, departments,
// characteristics, communication and correspondence. Each factory gives an empty page on the record page contract
// under the real page's name; the window makes each tab's page only through its factory, so a real page takes the
// place of one by changing its factory alone.

class QWidget;

namespace forms {
class RecordPage;
}

namespace members::record {

forms::RecordPage *createFunkGrid(QWidget *parent);
forms::RecordPage *createEhrGrid(QWidget *parent);
forms::RecordPage *createTabstripAbt(QWidget *parent);
forms::RecordPage *createMerkGrid(QWidget *parent);
forms::RecordPage *createKomGrid(QWidget *parent);
forms::RecordPage *createKorrespondenz(QWidget *parent);

} // namespace members::record
