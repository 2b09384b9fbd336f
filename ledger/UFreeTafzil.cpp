#include "ledger/UFreeTafzil.h"
#include "core/URecord.h"
#include "platform/db/StoredProc.h"

#include "core/UAccess.h"
#include "core/UDM1.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "core/UYearRule.h"
#include "ledger/UExpCenter.h"
#include "ledger/UFreeTafzil_NE.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Modal.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

TFFreeTafzil::TFFreeTafzil(QWidget* owner) : TListForm(owner)
{
    setObjectName(QStringLiteral("FFreeTafzil"));
    setWindowTitle(QStringLiteral("تعريف تفضيل يگانه"));
    Tb_New = Tb_List;
    Tb_Select = Tb_Detail;
    Tb_New->setObjectName(QStringLiteral("Tb_New"));
    Tb_Select->setObjectName(QStringLiteral("Tb_Select"));
    PageControl->tabBar()->hide();
    L_Search->setText(QStringLiteral("جستجوي نام تفضيل يگانه:"));
    MSFreeTafzil.SetConnection(&company());
    MSFreeTafzil.SetStoredProcName(QStringLiteral("FreeTafzilList"));
    SetListDataSet(&MSFreeTafzil, QStringLiteral("FT_Code"));
    Grid->SetColumns({{QStringLiteral("FT_Name"), QStringLiteral("نام تفضيل يگانه"), 260, true, true},
                      {QStringLiteral("FT_Code"), QStringLiteral("کد تفضيل يگانه"), 100, true, true}});
    search_ = new TPatternBox(E_Search, Grid, this);
    search_->SetTarget(&MSFreeTafzil, QStringLiteral("FT_Name"));

    auto* sel = new QVBoxLayout(Tb_Select);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("جستجوي نام تفضيل يگانه:"), Tb_Select));
    E_SearchSelect = ui::Named(new QLineEdit(Tb_Select), "E_SearchSelect");
    row->addWidget(E_SearchSelect, 1);
    sel->addLayout(row);
    MTSelect.AddField(QStringLiteral("Sel"), db::FieldKind::Boolean);
    MTSelect.AddField(QStringLiteral("FT_Code"), db::FieldKind::String);
    MTSelect.AddField(QStringLiteral("FT_Name"), db::FieldKind::String);
    MTSelect.CreateTable();
    G_Select = ui::Named(new grid::GridView(Tb_Select), "G_Select");
    G_Select->SetDataSet(&MTSelect);
    G_Select->SetColumns({{QStringLiteral("Sel"), QStringLiteral("انتخاب"), 60, true, false},
                          {QStringLiteral("FT_Code"), QStringLiteral("کد تفضيل يگانه"), 100, true, true},
                          {QStringLiteral("FT_Name"), QStringLiteral("نام تفضيل يگانه"), 260, true, true}});
    G_Select->SetEditable(true);
    sel->addWidget(G_Select, 1);
    B_Confirm = ui::Named(new QPushButton(QStringLiteral("تاييد    Ctrl+S"), Tb_Select), "B_Confirm");
    B_Confirm->setAutoDefault(false);
    sel->addWidget(B_Confirm, 0, Qt::AlignLeading);
    connect(B_Confirm, &QPushButton::clicked, this, &TFFreeTafzil::AssignTicked);
    selectSearch_ = new TPatternBox(E_SearchSelect, G_Select, this);
    selectSearch_->SetTarget(&MTSelect, QStringLiteral("FT_Name"));
    connect(PageControl, &QTabWidget::currentChanged, this, &TFFreeTafzil::showPageButtons);

    const bool year = YearTakesChanges();
    SetRight(CmdNew, [this, year] { return year && !OnDetailPage() && UserAccess.F_FreeTafzil.Has(TI_Create); });
    SetRight(CmdEdit, [this, year] { return year && !OnDetailPage() && UserAccess.F_FreeTafzil.Has(TI_Edit); });
    SetRight(CmdDelete, [this, year] { return year && !OnDetailPage() && UserAccess.F_FreeTafzil.Has(TI_Delete); });
    SetRight(CmdExport, [] { return HasGroupWorkFlag(GW_CanExporteport); });
    Grid->SetExportName([] { return QStringLiteral("لیست تفضیل های یگانه "); });
}

void TFFreeTafzil::showPageButtons()
{
    for (QPushButton* b : {B_New, B_Edit, B_Delete})
        b->setVisible(!OnDetailPage());
}

void TFFreeTafzil::FormShow()
{
    QWidget* page = PageControl->currentWidget();
    TListForm::FormShow();
    PageControl->setCurrentWidget(page);
    if (OnDetailPage())
        G_Select->setFocus();
}

void TFFreeTafzil::Init()
{
    showPageButtons();
    ApplyRights();
    B_Confirm->setEnabled(mayAssign());
    if (OnDetailPage()) {
        loadSelection();
        G_Select->setFocus();
    } else {
        OpenList();
        FocusSearch();
    }
}

void TFFreeTafzil::loadSelection()
{
    TryDatabase(objectName(), {}, [this] {
        db::StoredProc free(&company());
        free.SetStoredProcName(QStringLiteral("CostCentreFreeDetails"));
        BindParams(free, {{"ExC_Code", Exc_Code}, {"Assigned", false}});
        free.Open();
        MTSelect.EmptyTable();
        for (free.First(); !free.Eof(); free.Next())
            MTSelect.AppendRecord({false, free.FieldByName(u"FT_Code").Value(), free.FieldByName(u"FT_Name").Value()});
        MTSelect.First();
    });
    selectSearch_->Apply();
}

void TFFreeTafzil::RefreshList()
{
    if (OnDetailPage())
        loadSelection();
    else
        TListForm::RefreshList();
}

void TFFreeTafzil::Back()
{
    close();
}

void TFFreeTafzil::ConfirmDetails() { AssignTicked(); }

bool TFFreeTafzil::mayAssign() const { return YearTakesChanges() && UserAccess.F_AssignFreeTafzil.Has(TI_Create); }

void TFFreeTafzil::AssignTicked()
{
    if (!mayAssign()) {
        ShowRefusal(TRefusal::Operation);
        return;
    }
    G_Select->setFocus();  // an open cell editor gives its value back
    QStringList ticked;
    for (MTSelect.First(); !MTSelect.Eof(); MTSelect.Next())
        if (MTSelect.FieldByName(u"Sel").AsBoolean())
            ticked << MTSelect.FieldByName(u"FT_Code").AsString();
    Assigned = false;
    for (const QString& code : ticked) {
        const TOpResult r = RunOperation(kAssignFreeTafzil, {{QStringLiteral("FT_Code"), code}, {QStringLiteral("ExC_Code"), Exc_Code}},
                                         objectName());
        if (r.kind == TOpResult::Failed)
            break;  // a database error: shown, the pass stops
        if (r.Ok()) {
            ShowMsg(QStringLiteral("تفصيل يگانه با کد") + code + QStringLiteral("بدرستي اختصاص داده شد."));
            if (OnAssigned)
                OnAssigned();
            Assigned = true;
        }
    }
    loadSelection();
    if (Assigned)
        close();
}

void TFFreeTafzil::NewRecord()
{
    TFFreeTafzil_NE dlg(this);
    QString code;
    if (!TryDatabase(objectName(), kMsgInsertFailed, [&] { code = NextFreeTafzilCode(); }))
        return;
    dlg.Ed_Code->setText(code);
    TRecord rec;
    if (!dlg.Edit(rec))
        return;
    Run(kNewFreeTafzil, rec);
}

void TFFreeTafzil::EditRecord()
{
    const QString code = CurrentKey();
    if (code.isEmpty())
        return;
    TFFreeTafzil_NE dlg(this);
    TRecord rec = CurrentRecord();
    dlg.Ed_Code->setEnabled(false);
    const bool ok = dlg.Edit(rec);
    TListForm::RefreshList();
    if (!ok)
        return;
    if (!FindAgain(objectName(), TRowKey{"dbo.FreeTafzil", "FT_Code"}, code,
                   QStringLiteral("اطلاعات تفصيل يگانه مورد نظر حذف شده است")))
        return;
    rec.Set(QStringLiteral("FT_Code"), code);
    Run(kEditFreeTafzil, rec);
}

void TFFreeTafzil::DeleteRecord()
{
    const QString code = CurrentKey();
    if (code.isEmpty() || !AskYesNo(QStringLiteral("مطمئن به حذف اين تفضيل يگانه هستيد؟")))
        return;
    Run(kDelFreeTafzil, {{QStringLiteral("FT_Code"), code}});
}
