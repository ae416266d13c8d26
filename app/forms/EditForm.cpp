#include "forms/EditForm.h"

#include "forms/Binder.h"
#include "forms/GoneRow.h"
#include "forms/OverwriteQuestion.h"
#include "forms/RechtePruefung.h"
#include "forms/RecordPage.h"
#include "pattern/CollectionBase.h"
#include "pattern/DataContext.h"
#include "pattern/ItemBase.h"
#include "platform/MessageBoxes.h"
#include "shell/ErrorSink.h"
#include "shell/SaveQuestion.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/members/clsHISTORY.h"

namespace forms {

struct EditForm::Before
{
    pattern::ItemBase::SaveState state;
};

EditForm::EditForm(QString objectName, QWidget *window, std::function<void(bool saved)> closeWindow)
    : m_objectName(std::move(objectName)), m_window(window), m_closeWindow(std::move(closeWindow))
{}

EditForm::~EditForm() = default;

void EditForm::closeWindow(bool saved) const
{
    // The window may close and delete the form with it, this function object included: it runs from a copy, and
    // its callers touch nothing of the form after it.
    const std::function<void(bool)> close = m_closeWindow;
    close(saved);
}

void EditForm::setItem(std::shared_ptr<pattern::ItemBase> item)
{
    m_item = std::move(item);
    m_before.reset();
    m_cancel = false;
    m_rowGone = false;
}

void EditForm::setRows(std::shared_ptr<pattern::CollectionBase> rows)
{
    m_rows = std::move(rows);
    m_cancel = false;
}

bool EditForm::Page::isDirty() const
{
    if (binder)
        return binder->isDirty();
    if (record)
        return record->IsDirty();
    return dirty && dirty();
}

bool EditForm::Page::write() const
{
    if (binder)
        return binder->write();
    if (record)
        return record->DataToBapi();
    return !take || take();
}

void EditForm::Page::setReadOnly(bool value) const
{
    if (binder)
        binder->setReadOnly(value);
    else if (record)
        record->setReadOnly(value);
}

void EditForm::addPage(Binder &page, std::function<bool()> holdsItem)
{
    m_pages.push_back({.binder = &page, .holdsItem = std::move(holdsItem)});
}

void EditForm::addPage(RecordPage &page, std::function<bool()> holdsItem)
{
    m_pages.push_back({.record = &page, .holdsItem = std::move(holdsItem)});
}

void EditForm::addPage(std::function<bool()> take, std::function<bool()> dirty)
{
    m_pages.push_back({.take = std::move(take), .dirty = std::move(dirty)});
}

void EditForm::setReadOnly(bool value)
{
    m_readOnly = value;
    for (const Page &page : m_pages)
        page.setReadOnly(value);
}

bool EditForm::IsDirty() const
{
    if (!holdsSomething())
        return false;
    if (m_before || (m_item && m_newItemIsDirty && m_item->Status() == pattern::StatusNew))
        return true;
    for (const Page &page : m_pages) {
        if (page.active() && page.isDirty())
            return true;
    }
    return false;
}

void EditForm::GoToField(const QString &key) const
{
    if (m_goToField) {
        m_goToField(key);
        return;
    }
    for (const Page &page : m_pages) {
        if (!page.active())
            continue;
        if (page.binder ? page.binder->goToField(key) : page.record && page.record->GoToField(key.toLower()))
            return;
    }
}

bool EditForm::save()
{
    const Outcome outcome = runSave();
    m_cancel = outcome == Outcome::Stopped;
    m_rowGone = outcome == Outcome::Gone;
    if (m_rowGone) {
        // Nothing typed can be saved into a row that is gone: the form lets it go, so that no later save or close
        // runs into the same refusal again. What a stopped save took in goes back, a new row leaves its list, unless
        // the window goes on without the row by itself.
        if (m_onRowGone)
            m_before.reset();
        else
            restoreItem();
        for (const Page &page : m_pages)
            if (page.binder)
                page.binder->markSaved();
        if (m_onRowGone) {
            const std::function<void()> onRowGone = m_onRowGone;
            onRowGone();
            return false;
        }
    }
    if (outcome == Outcome::Saved) {
        for (const Page &page : m_pages)
            if (page.binder)
                page.binder->markSaved();
        if (m_afterSave)
            m_afterSave();
    }
    const bool stands = !m_cancel;
    if (stands)
        closeWindow(outcome == Outcome::Saved);
    return stands;
}

EditForm::Outcome EditForm::runSave()
{
    // Errors of the save reach the error window once the save is over, committed or rolled back.
    shell::ErrorOperation operation;
    if (!holdsSomething()) {
        pattern::defaultContext().ErrorHandling(91,
                                                QStringLiteral("Objektvariable oder With-Blockvariable nicht "
                                                               "festgelegt"),
                                                m_objectName, QStringLiteral("XX_Speichern"));
        return Outcome::Stopped;
    }
    // Tested at the moment of writing, so that a right withdrawn while the window was open stops the save.
    if (m_right != 0 && !RechtPruefen(basAllgemein::currentApplication(), m_right))
        return Outcome::Stopped;
    const pattern::ErrorScope judged(m_item ? m_item->context() : m_rows->context());
    // Before anything is taken into the item or looked up through it (its member, his dues keys).
    if (m_item && itemGone())
        return Outcome::Gone;
    if (m_fieldChecks && !m_fieldChecks())
        return Outcome::Stopped;
    if (!takeValues())
        return Outcome::Stopped;
    if (m_beforeValidate)
        m_beforeValidate();
    if (m_item && !validationPassed())
        return Outcome::Stopped;
    bool overwrites = false;
    if (m_item && !mayOverwrite(overwrites))
        return m_refusedOverwrite == RefusedOverwrite::Closes ? Outcome::NotSavedButClosing : Outcome::Stopped;
    if (m_commit == Commit::InMemory) {
        m_before.reset();
        return Outcome::Saved;
    }
    if (m_beforeWrite && !m_beforeWrite())
        return Outcome::Stopped;
    if (m_write) {
        m_write();
    } else {
        clsHISTORY history;
        if (m_item)
            m_item->Apply(&history);
        else
            m_rows->Apply(&history);
    }
    // A row another user deleted, or the row it belongs to, refused the write inside its transaction: the notice
    // says so.
    if (judged.failed())
        return m_item && (m_item->RowGone() || !m_item->OwnerGoneNotice().isEmpty()) ? Outcome::Gone : Outcome::Stopped;
    // The saved values become the item's loaded ones, also where its class keeps those of the load.
    if (m_item)
        m_item->SetOldValues();
    // Saved over another user's version: what the item holds besides (its child rows) is read again as stored, so
    // that the window shows what the other user wrote there.
    if (overwrites)
        m_item->clearDeclaredChildren();
    m_before.reset();
    return Outcome::Saved;
}

bool EditForm::takeValues()
{
    if (!m_before && m_item)
        m_before = std::make_unique<Before>(Before{m_item->saveState()});
    for (const Page &page : m_pages) {
        // A value that does not fit has been reported; those after it are not taken.
        if (page.active() && !page.write())
            return false;
    }
    return true;
}

bool EditForm::validationPassed()
{
    // A rule that could not read what it judges by (a file another user or program holds) passes nothing and
    // refuses nothing: the failed read stops the save, and the error window says why.
    const pattern::ErrorScope reading(m_item->context());
    const ValCollectionPtr messages = m_item->Validate();
    if (reading.failed())
        return false;
    if (!messages || messages->isEmpty())
        return true;
    const clsVALIDATE &first = messages->first();
    platform::MsgBox(m_window, first.Beschreibung, platform::vbInformation, QStringLiteral("Hinweis"));
    // A required or a duplicate value is typed into its field; a wrong one the user finds by the message.
    if (first.ART == vartMussfeld || first.ART == vartWertNichtEindeutig)
        GoToField(first.KEY);
    return false;
}

bool EditForm::itemGone() const
{
    return m_goneCheck ? m_goneCheck(*m_item) : tellWhenGone(*m_item, m_window);
}

bool EditForm::mayOverwrite(bool &overwrites)
{
    const Overwrite answer = askBeforeWritingOver(*m_item, m_window);
    overwrites = answer == Overwrite::Yes;
    return answer != Overwrite::No;
}

void EditForm::discard()
{
    m_cancel = false;
    restoreItem();
    closeWindow(false);
}

void EditForm::restoreItem()
{
    const std::unique_ptr<Before> before = std::move(m_before);
    if (m_discard) {
        m_discard();
        return;
    }
    if (!m_item)
        return;
    // Not the item's saved copy: that may be older than what the item held (a row inserted by its list before
    // the form opened keeps its empty start as the copy).
    if (before)
        m_item->restoreState(before->state);
    if (m_item->Status() == pattern::StatusNew) {
        if (pattern::CollectionBase *owner = m_item->ParentCollection())
            owner->Remove(m_item->ColIndex());
    }
}

bool EditForm::close()
{
    m_cancel = false;
    if (m_readOnly) {
        closeWindow(false);
        return true;
    }
    if (!IsDirty()) {
        discard();
        return true;
    }
    const int answer = m_closeQuestion.isEmpty() ? shell::askToSaveChanges() : shell::askToSaveChanges(m_closeQuestion);
    if (answer == platform::vbYes)
        return save();
    if (answer == platform::vbCancel) {
        m_cancel = true;
        return false;
    }
    discard();
    return true;
}

} // namespace forms
