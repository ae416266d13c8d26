#include "admin/bapiBenutzerRechteDetails.h"

#include "admin/RechtePruefung.h"
#include "controls/basisTextbox.h"
#include "controls/InputField.h"
#include "dblayer/clsDbLayer.h"
#include "platform/clsErrors.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/core/clsRECHTEZUORDNUNG.h"
#include "tavoro/core/clsUSERItem.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The repeated password, which the user's validation names so.
constexpr pattern::Property repeatedPasswordProperty{"PWD2"};

const QString bapiBenutzerRechteDetailsName = QStringLiteral("bapiBenutzerRechteDetails");
const QString rootPrefix = QStringLiteral("ROOT_");
constexpr int keyRole = Qt::UserRole;     // "ROOT_" + area on root nodes
constexpr int tagRole = Qt::UserRole + 1; // the right's number on child nodes

basisTextbox *passwordField(QWidget *parent, const QString &name, const QString &caption)
{
    basisTextbox *field = controls::inputField(parent, name, caption);
    field->setPasswordChar(QStringLiteral("#"));
    // What is typed is never readable on screen, nor can it be copied out of the field.
    if (QLineEdit *input = field->textBox())
        input->setEchoMode(QLineEdit::Password);
    return field;
}

// The stored password is a hash: shown it would only invite copying it, so both password fields start empty.
const QVariant nothingShown = QVariant(QString());

} // namespace

bapiBenutzerRechteDetails::bapiBenutzerRechteDetails(QWidget *parent)
    : QWidget(parent), m_binder(*this, bapiBenutzerRechteDetailsName), m_guardRight(admin::RechtBenutzerBearbeiten)
{
    setObjectName(bapiBenutzerRechteDetailsName);
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("TreeView"));
    m_tree->setHeaderHidden(true);
    m_tree->setColumnCount(1);

    m_txtLOGIN = controls::inputField(this, QStringLiteral("txtLOGIN"), QStringLiteral("Benutzername"));
    m_txtPasswort = passwordField(this, QStringLiteral("txtPasswort"), QStringLiteral("Passwort"));
    m_txtPWD2 = passwordField(this, QStringLiteral("txtPWD2"), QStringLiteral("Passwort-Wiederholung"));
    for (basisTextbox *field : {m_txtLOGIN, m_txtPasswort, m_txtPWD2})
        field->setIndentation(2500);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_txtLOGIN);
    layout->addWidget(m_txtPasswort);
    layout->addWidget(m_txtPWD2);
    layout->addWidget(m_tree, 1);

    m_binder.bind({.control = "txtLOGIN", .property = clsUSERItem::Prop::LOGIN, .flags = forms::Required});
    m_binder.bind({.control = "txtPasswort", .property = clsUSERItem::Prop::PWD, .flags = forms::Required},
                  {[] { return nothingShown; }, [this](const QVariant &typed) { takePasswords(typed.toString()); }});
    m_binder.bind({.control = "txtPWD2", .property = repeatedPasswordProperty, .flags = forms::Required},
                  {[] { return nothingShown; }, [](const QVariant &) {}});

    connect(m_tree, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *node, int) {
        if (!m_filling)
            TreeView_NodeCheck(node);
    });
}

clsApplication *bapiBenutzerRechteDetails::application() const
{
    return basAllgemein::currentApplication();
}

std::shared_ptr<clsUSERItem> bapiBenutzerRechteDetails::ParentObj() const
{
    return m_binder.itemAs<clsUSERItem>();
}

void bapiBenutzerRechteDetails::setParentObj(const std::shared_ptr<clsUSERItem> &user)
{
    m_binder.setItem(user);
    if (!user) {
        m_tree->clear();
        return;
    }
    if (user->Status() == pattern::StatusNew) {
        m_readOnly = false;
        applyReadOnly();
    }
    fillTree();
}

void bapiBenutzerRechteDetails::setReadOnly(bool value)
{
    m_readOnly = value;
    applyReadOnly();
}

void bapiBenutzerRechteDetails::applyReadOnly()
{
    // Login and password of a saved user are only editable while nobody asked for read-only; a new user's follow
    // the value.
    const std::shared_ptr<clsUSERItem> user = ParentObj();
    m_binder.setReadOnly(user && user->Status() != pattern::StatusNew ? true : m_readOnly);
}

void bapiBenutzerRechteDetails::takePasswords(const QString &password)
{
    // Anything typed into either field is a new password to check against its repetition.
    const QString repetition = m_txtPWD2->Text();
    if (password.isEmpty() && repetition.isEmpty())
        return;
    const std::shared_ptr<clsUSERItem> user = ParentObj();
    user->setPWD(password);
    user->setPWD2(repetition);
}

void bapiBenutzerRechteDetails::fillTree()
{
    m_filling = true;
    m_tree->clear();
    const std::shared_ptr<clsUSERItem> user = ParentObj();
    clsDbLayer *layer = basAllgemein::DBLayer();
    clsApplication *app = application();
    if (!layer || !app) {
        m_filling = false;
        return;
    }
    // The area "User" stays out of the tree: its rights are not granted here.
    const DBRecordsetPtr rows = layer->OpenRecordset(
        QStringLiteral("SELECT NR, CAPTION, BEREICH FROM RECHTE WHERE BEREICH <> 'User' ORDER BY BEREICH ASC, "
                       "CAPTION ASC"),
        QVariantList{}, bapiBenutzerRechteDetailsName, QStringLiteral("FillTree"));
    QTreeWidgetItem *root = nullptr;
    for (; rows && !rows->Eof(); rows->MoveNext()) {
        const QString area = rows->Value(2).toString();
        if (!root || root->text(0) != area) {
            root = new QTreeWidgetItem(m_tree, QStringList{area});
            root->setData(0, keyRole, QString(rootPrefix + area));
            root->setFlags(root->flags() | Qt::ItemIsUserCheckable);
            root->setCheckState(0, Qt::Unchecked);
            root->setExpanded(true);
        }
        auto *node = new QTreeWidgetItem(root, QStringList{rows->Value(1).toString()});
        const qint32 nr = rows->Value(0).toInt();
        node->setData(0, tagRole, nr);
        node->setFlags(node->flags() | Qt::ItemIsUserCheckable);
        // By the user's ID once saved: a login typed with capitals is found by its ID alone until it is read again.
        const bool held = user->ID() >= 1 ? app->HasRight(qint16(nr), QString(), user->ID())
                                          : app->HasRight(qint16(nr), user->LOGIN(), 0);
        node->setCheckState(0, held ? Qt::Checked : Qt::Unchecked);
    }
    m_filling = false;
}

void bapiBenutzerRechteDetails::setCheck(QTreeWidgetItem *node, bool checked)
{
    const QSignalBlocker block(m_tree);
    node->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

void bapiBenutzerRechteDetails::TreeView_NodeCheck(QTreeWidgetItem *node)
{
    if (!ParentObj())
        return;
    const bool checked = node->checkState(0) == Qt::Checked;
    // Granting and withdrawing rights is editing the user: tested again at the moment of writing.
    if (!admin::RechtPruefen(application(), m_guardRight)) {
        setCheck(node, !checked);
        return;
    }
    if (node->parent())
        writeRights({node}, checked);
    else
        XX_ChangeCheck(node);
}

void bapiBenutzerRechteDetails::XX_ChangeCheck(QTreeWidgetItem *root)
{
    const bool checked = root->checkState(0) == Qt::Checked;
    std::vector<QTreeWidgetItem *> children;
    for (int i = 0; i < root->childCount(); ++i) {
        QTreeWidgetItem *child = root->child(i);
        setCheck(child, checked);
        children.push_back(child);
    }
    writeRights(children, checked);
}

bool bapiBenutzerRechteDetails::writeRights(const std::vector<QTreeWidgetItem *> &nodes, bool checked)
{
    QList<qint32> numbers;
    for (const QTreeWidgetItem *node : nodes)
        numbers << node->data(0, tagRole).toInt();
    // The rights of one tick stand together or not at all.
    return ParentObj()->setRights(numbers, checked);
}
