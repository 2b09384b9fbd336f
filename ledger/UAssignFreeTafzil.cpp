#include "ledger/UAssignFreeTafzil.h"

#include "core/UAccess.h"
#include "core/UDM1.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "core/UYearRule.h"
#include "ledger/UExpCenter.h"
#include "ledger/UFreeTafzil.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Modal.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

TFAssignFreeTafzil::TFAssignFreeTafzil(QWidget* owner) : TListForm(owner, CmdNew | CmdDelete | CmdRefresh)
{
    setObjectName(QStringLiteral("FAssignFreeTafzil"));
    setWindowTitle(QStringLiteral("تفضيل هاي يگانه اختصاص داده شده به مرکز هزينه"));
    PageControl->tabBar()->hide();
    B_New->setText(QStringLiteral("ايجاد   F2"));
    B_Delete->setText(QStringLiteral("حذف    F3"));
    LCenter = ui::Named(new QLabel(Tb_List), "LCenter");
    LCenter->setAlignment(Qt::AlignCenter);
    QFont f = LCenter->font();
    f.setBold(true);
    LCenter->setFont(f);
    static_cast<QVBoxLayout*>(Tb_List->layout())->insertWidget(0, LCenter);
    L_Search->setText(QStringLiteral("جستجوي نام تفضيل يگانه:"));
    MSAssigned.SetConnection(&FDM1->MSConnection1);
    MSAssigned.SetStoredProcName(QStringLiteral("CostCentreFreeDetails"));
    SetListDataSet(&MSAssigned, QStringLiteral("FT_Code"));
    Grid->SetColumns({{QStringLiteral("FT_Name"), QStringLiteral("نام تفضيل يگانه"), 260, true, true},
                      {QStringLiteral("FT_Code"), QStringLiteral("کد تفضيل يگانه"), 100, true, true}});
    search_ = new TPatternBox(E_Search, Grid, this);
    search_->SetTarget(&MSAssigned, QStringLiteral("FT_Name"));
    const bool year = YearTakesChanges();
    SetRight(CmdNew, [year] { return year && UserAccess.F_AssignFreeTafzil.Has(TI_Create); });
    SetRight(CmdDelete, [year] { return year && UserAccess.F_AssignFreeTafzil.Has(TI_Delete); });
}

void TFAssignFreeTafzil::Init()
{
    BindParams(MSAssigned, {{"ExC_Code", Exp_Code}, {"Assigned", true}});
    OpenList();
    search_->Apply();
    FocusSearch();
}

void TFAssignFreeTafzil::NewRecord()
{
    auto* f = new TFFreeTafzil(nullptr);
    f->PageControl->setCurrentWidget(f->Tb_Select);
    f->setWindowTitle(QStringLiteral("انتخاب تفصيل هاي يگانه براي اختصاص"));
    f->Exc_Code = Exp_Code;
    f->OnAssigned = [this] { RefreshList(); };
    f->Init();
    ui::ExecScreenModal(f, this);
    delete f;
    RefreshList();
}

void TFAssignFreeTafzil::DeleteRecord()
{
    const QString code = CurrentKey();
    if (code.isEmpty() || !AskYesNo(QStringLiteral("مطمئن به حذف اين تفصيل يگانه هستيد؟")))
        return;
    Run(kRemoveAssignFreeTafzil, {{QStringLiteral("FT_Code"), code}, {QStringLiteral("ExC_Code"), Exp_Code}});
}
