#pragma once
// The protocol of every edit form, written once: "Speichern" (the right, the values back into the item, its
// validation, the question before overwriting another user's change, the save), discarding, and closing with the
// question whether to save first, with the system's questions and texts. A form names its item, its pages and
// what departs from the usual; the controller runs the steps in their order and closes the window only when they
// let it. Whatever stops a save keeps the window open with what the user typed.

#include <functional>
#include <memory>
#include <QString>
#include <QtGlobal>
#include <vector>

class QWidget;

namespace pattern {
class CollectionBase;
class ItemBase;
} // namespace pattern

namespace forms {

class Binder;
class RecordPage;

class EditForm
{
public:
    // How a save that passed its checks ends.
    enum class Commit {
        Apply,   // the item writes itself at once, with a change history of its own
        InMemory // the values stay in the item, and the save of the item that holds it writes them (child rows)
    };
    // What "Nein" to the question before overwriting another user's change does: nothing is saved either way.
    enum class RefusedOverwrite { StaysOpen, Closes };

    // `closeWindow` ends the window, true for a save, false for a close without one; error entries name
    // `objectName` as their object. The form's boxes open over `window`.
    EditForm(QString objectName, QWidget *window, std::function<void(bool saved)> closeWindow);
    ~EditForm();
    EditForm(const EditForm &) = delete;
    EditForm &operator=(const EditForm &) = delete;

    // What the form edits and how.
    std::shared_ptr<pattern::ItemBase> item() const { return m_item; }
    void setItem(std::shared_ptr<pattern::ItemBase> item);
    // A list of rows that the form saves together instead of one item: its save writes the collection (`Apply`)
    // without a validation or a question about other users' changes of its own; what discarding gives back is the
    // window's (setDiscard).
    void setRows(std::shared_ptr<pattern::CollectionBase> rows);
    // A page whose controls are taken into the item, asked for edits and searched for a message's field.
    // A binder page may take part only while `holdsItem` says so (a panel shown for one kind of item alone).
    void addPage(Binder &page, std::function<bool()> holdsItem = {});
    // A page of a record window, which writes itself back (DataToBapi); it takes part only while `holdsItem` says
    // it shows the form's item (a tab not shown for this record holds nothing to take).
    void addPage(RecordPage &page, std::function<bool()> holdsItem = {});
    // A page of the window's own making: `take` writes its values into the item (false stops the save, the page
    // has told the user why), `dirty` tells whether it holds edits.
    void addPage(std::function<bool()> take, std::function<bool()> dirty);
    // The right the user must hold when the save writes (0: none); tested again at every save.
    qint16 right() const { return m_right; }
    void setRight(qint16 right) { m_right = right; }
    void setCommit(Commit commit) { m_commit = commit; }
    void setRefusedOverwrite(RefusedOverwrite refused) { m_refusedOverwrite = refused; }
    // A read-only form locks its pages and closes without a question.
    bool ReadOnly() const { return m_readOnly; }
    void setReadOnly(bool value);
    // Runs after a successful save, before the window closes.
    void setAfterSave(std::function<void()> afterSave) { m_afterSave = std::move(afterSave); }
    // The window's own checks of what was typed, before the values are taken: false stops the save (the check has
    // told the user why and put the cursor into the field).
    void setFieldChecks(std::function<bool()> checks) { m_fieldChecks = std::move(checks); }
    // Runs after the pages' values were taken and before the validation: what the window itself changes in the
    // item for this save.
    void setBeforeValidate(std::function<void()> hook) { m_beforeValidate = std::move(hook); }
    // Finds a message's field itself (a record window selects the tab and loads its page first).
    void setGoToField(std::function<void(const QString &)> hook) { m_goToField = std::move(hook); }
    // A new item counts as an unsaved change even before anything was typed (a record window's new record).
    void setNewItemIsDirty(bool value) { m_newItemIsDirty = value; }
    // The window's question once the item has passed its rules and before anything is written (a payment of what a
    // bank file collects already): false stops the save, the window stays open with what was typed.
    void setBeforeWrite(std::function<bool()> ask) { m_beforeWrite = std::move(ask); }
    // What the save writes instead of the item's own Apply (a payment recorded on its invoice); it runs after the
    // checks, and the errors it records stop the save.
    void setWrite(std::function<void()> write) { m_write = std::move(write); }
    // What discarding gives back instead of the item's earlier values (the unsaved rows of a list).
    void setDiscard(std::function<void()> discard) { m_discard = std::move(discard); }
    // The question before closing with edits, in the window's own words (empty: the system's).
    void setCloseQuestion(QString question) { m_closeQuestion = std::move(question); }
    // Whether another user deleted the item's row (or the row it belongs to) and the user has been told, asked at
    // "Speichern" before anything is taken into the item; by default forms::tellWhenGone. A window that tells it in
    // its own words once the form has closed (the member record names the member) only tests.
    void setGoneCheck(std::function<bool(const pattern::ItemBase &)> check) { m_goneCheck = std::move(check); }
    // What a window that is no dialog does once a save found its item's row deleted by another user (the user has
    // been told) instead of closing: the form holds nothing to save any more (the booking entry lets the booking go
    // and shows its next line).
    void setOnRowGone(std::function<void()> onRowGone) { m_onRowGone = std::move(onRowGone); }

    // "Speichern": closes the window when the save went through, and when it found its row deleted by another user
    // (unless setOnRowGone takes the window over: then false).
    bool save();
    // Gives the item back what it held before the form took any value into it (a new item leaves its
    // collection) and closes the window.
    void discard();
    // Closing: without edits at once (discarding), else after "Aktuelle Änderungen wurden noch nicht
    // gespeichert…": Ja saves, Nein discards, Abbrechen keeps the window. True when the window closed.
    bool close();

    // A page holds edits, or a stopped save left values in the item.
    bool IsDirty() const;
    // Whether the last save or close was stopped and the window stayed open.
    bool Cancel() const { return m_cancel; }
    // Whether the last save found the item's row, or the row it belongs to, deleted by another user: nothing was
    // written and the window closed unsaved, so that a list behind it reads its rows again.
    bool RowGone() const { return m_rowGone; }
    // Puts the cursor into the field of the first page that binds the property, on its tab page.
    void GoToField(const QString &key) const;

private:
    enum class Outcome { Saved, Stopped, NotSavedButClosing, Gone };
    Outcome runSave();
    bool takeValues();
    bool validationPassed();
    // Whether another user deleted the row meanwhile; the user has been told.
    bool itemGone() const;
    // The question before writing over another user's change; `overwrites` tells whether the item took that
    // version to write the user's changes over it.
    bool mayOverwrite(bool &overwrites);
    void restoreItem();
    // The window's own step after a save or a discard, always the last thing the form does.
    void closeWindow(bool saved) const;

    // A binder, a record page with the test whether it holds the item, or a page of the window's own.
    struct Page
    {
        Binder *binder = nullptr;
        RecordPage *record = nullptr;
        std::function<bool()> holdsItem;
        std::function<bool()> take;
        std::function<bool()> dirty;
        bool active() const { return !holdsItem || holdsItem(); }
        bool isDirty() const;
        bool write() const;
        void setReadOnly(bool value) const;
    };
    bool holdsSomething() const { return m_item || m_rows; }

    QString m_objectName;
    QWidget *m_window;
    std::function<void(bool)> m_closeWindow;
    std::shared_ptr<pattern::ItemBase> m_item;
    std::shared_ptr<pattern::CollectionBase> m_rows;
    std::vector<Page> m_pages;
    qint16 m_right = 0;
    Commit m_commit = Commit::Apply;
    RefusedOverwrite m_refusedOverwrite = RefusedOverwrite::StaysOpen;
    bool m_readOnly = false;
    bool m_cancel = false;
    bool m_rowGone = false;
    // What the item held before a save that did not go through took the values into it; none while the item holds
    // nothing of the form's.
    struct Before;
    std::unique_ptr<Before> m_before;
    std::function<void()> m_afterSave;
    std::function<bool()> m_fieldChecks;
    std::function<void()> m_beforeValidate;
    std::function<void(const QString &)> m_goToField;
    std::function<bool()> m_beforeWrite;
    std::function<void()> m_write;
    std::function<void()> m_discard;
    std::function<bool(const pattern::ItemBase &)> m_goneCheck;
    std::function<void()> m_onRowGone;
    bool m_newItemIsDirty = false;
    QString m_closeQuestion;
};

} // namespace forms
