#pragma once
// The record window's small club shown in the address module: the module over the club's list, its grid and
// context actions found by name, the file dialog answered by the test.

#include "RecordFixture.h"

#include "controls/bapiADRGrid.h"
#include "members/addresses/AddressGridActions.h"
#include "members/addresses/AddressScreens.h"
#include "members/addresses/conADR.h"
#include "platform/DataGrid.h"
#include "platform/DataGridModel.h"

#include <QAction>

class AddressModuleFixture : public RecordFixture
{
protected:
    void SetUp() override
    {
        RecordFixture::SetUp();
        grant(*application->USER()->Item(1), 118);
        members::addresses::registerScreens();
        module = std::make_unique<members::addresses::conADR>();
        module->resize(1000, 600);
        module->setParentObj(list);
        previousFileDialog = platform::setFileDialogHandler(
            [this](platform::FileDialogKind, const QString &title, const QString &start, const QString &) {
                fileDialogTitle = title;
                fileDialogStart = start;
                return chosenFile;
            });
    }

    void TearDown() override
    {
        platform::setFileDialogHandler(previousFileDialog);
        module.reset();
        RecordFixture::TearDown();
    }

    bapiADRGrid &grid() const { return *module->Grid(); }
    platform::DataGrid &dataGrid() const { return *module->Grid()->Grid(); }
    members::addresses::AddressGridActions &actions() const
    {
        return *grid().findChild<members::addresses::AddressGridActions *>();
    }
    QAction *entry(const char *name) const { return actions().action(QLatin1String(name)); }
    // The surnames in the grid's row order.
    QStringList shownNames() const
    {
        QStringList names;
        for (int row = 1; row <= dataGrid().RowCount(); ++row)
            names << dataGrid().CellText(row, QStringLiteral("perName1"));
        return names;
    }
    // Puts the cursor on the row with that surname and selects it alone.
    void selectName(const QString &name)
    {
        const int row = int(shownNames().indexOf(name)) + 1;
        ASSERT_GT(row, 0) << name.toStdString();
        dataGrid().setRow(row);
    }

    std::unique_ptr<members::addresses::conADR> module;
    QString chosenFile, fileDialogTitle, fileDialogStart;
    platform::FileDialogHandler previousFileDialog;
};
