#include "shell/UAccess.h"

#include "core/UDM1.h"
#include "core/UGlobals.h"
#include "shell/UMainItems.h"

#include <QAction>
#include <QScopeGuard>

namespace {

void setVisible(const QString& name, bool visible)
{
    if (QAction* a = MainItem(name))
        a->setVisible(visible);
}

void setEnabled(const QString& name, bool enabled)
{
    if (QAction* a = MainItem(name))
        a->setEnabled(enabled);
}

// Set on the multi-company menu while the rights keep it hidden.
constexpr char kHiddenByRights[] = "qx_hiddenByRights";

} // namespace

void SetGroupAccess(const QString& GwCode)
{
    Q_ASSERT(FDM1);
    SetGroupAccess(GwCode, FDM1->MSConnection1);
}

void SetGroupAccess(const QString& GwCode, db::Connection& conn)
{
    {
        // A group whose rights could not be read leaves the admin items hidden and the work
        // flags applied as they stand; the failure goes on to the caller.
        auto fallBack = qScopeGuard([] {
            ShowAdminItems(false);
            ApplyGroupWorkFlags();
        });
        LoadGroupAccess(GwCode, conn);
        fallBack.dismiss();
    }
    ShowAdminItems(IsAdminGroup);
    if (Installation().InstallRole == TInstallRole::NetworkClient) {
        HideAdminItems();
    } else if (QAction* a = MainItem(QStringLiteral("actSynReportToServer"))) {
        a->setText(QStringLiteral("ذخیره آخرین تغییرات گزارشات در پایگاه داده ها"));
    }
    ApplyGroupWorkFlags();
}

void ShowAdminItems(bool Value)
{
    for (const char* name : {"Restore", "N165", "N181", "N463", "OptionBranch1", "GetDataFromServer1", "Options_Acc",
                             "ReplaceAccCode1", "NTaxMemory"})
        setVisible(QString::fromLatin1(name), Value);

    // The multi-company menu is shown only where the window shows it at all: one hidden
    // by the window stays hidden; one hidden here for a user comes back for a manager.
    if (QAction* a = MainItem(QStringLiteral("N219"))) {
        if (a->isVisible() && !Value) {
            a->setVisible(false);
            a->setProperty(kHiddenByRights, true);
        } else if (!a->isVisible() && Value && a->property(kHiddenByRights).toBool()) {
            a->setVisible(true);
            a->setProperty(kHiddenByRights, false);
        }
    }

    if (Edition() == u"RAVUDU")
        setVisible(QStringLiteral("Options_Ravudu"), Value);
    setVisible(QStringLiteral("DataBaseMaintenance"), IsServerSideRole() && Value);
}

void HideAdminItems()
{
    ShowAdminItems(false);
    setVisible(QStringLiteral("backup"), false);
}

void ApplyGroupWorkFlags()
{
    setEnabled(QStringLiteral("N128"), HasGroupWorkFlag(GW_SeeAccReport));
    setEnabled(QStringLiteral("N173"), HasGroupWorkFlag(GW_SeeOptionMenu));
    setEnabled(QStringLiteral("N279"), HasGroupWorkFlag(GW_SeeExportData));
    setEnabled(QStringLiteral("N178"), HasGroupWorkFlag(GW_SeeChangeYear));
    setEnabled(QStringLiteral("dxBarLargeButton16"), HasGroupWorkFlag(GW_SeeChangeYear));
    setEnabled(QStringLiteral("N276"), HasGroupWorkFlag(GW_SeeUserOption));
}
