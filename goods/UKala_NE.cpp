/*
 * Builds the entry dialog for one goods item, in creation or in change, and saves what the dialog
 * collected. NewGoods and EditGoods make the dialog, open its lists with FormInit, show it, and
 * then write through CreateGoods or ChangeGoods. For a change, LoadGoods must come after FormInit,
 * because it selects values in the lists that FormInit opened. In continuous creation Validate
 * itself saves the item and keeps the window open for the next one. Until a save the values live
 * in the widgets and in picture_, and NewKalaRecord or EditKalaRecord gathers them.
 */
#include "goods/UKala_NE.h"
#include "platform/db/StoredProc.h"

#include "core/ErrorLog.h"
#include "core/GeneralUnit.h"
#include "core/UAccess.h"
#include "core/UCompanyOptions.h"
#include "core/UDM0.h"
#include "core/UDM1.h"
#include "core/UDM2.h"
#include "core/UDM_Ravudu.h"
#include "core/UFormRegistry.h"
#include "core/UGlobals.h"
#include "core/UMasterLookups.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "core/UWarehouseCreation.h"
#include "core/UYearRule.h"
#include "goods/UGroupItem.h"
#include "goods/UKalaProperty.h"
#include "goods/USazandeh.h"
#include "goods/UUnit.h"
#include "goods/UPictureBox.h"
#include "platform/db/Error.h"
#include "platform/db/Table.h"
#include "platform/widgets/InputState.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/Modal.h"
#include "platform/widgets/Placement.h"
#include "platform/widgets/GridCells.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QSpinBox>
#include <QStackedWidget>
#include <QSqlTableModel>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QString kWho = QStringLiteral("FKala_NE");

const QString kYes = QStringLiteral("بله");
const QString kNo = QStringLiteral("خير");
// One set for the user code, barcode and technical code boxes. MakeBarcode puts the same text into
// the first two, so their sets have to stay equal.
const QString kCodeChars = QStringLiteral("!$%&()*0-9@A-Za-z^_");
const QString kMsgNextYear = QStringLiteral(
    "سال مالي آتي ايجاد شده است\r\nجهت جلوگيري از بروز هرگونه ايراد در هنگام انتقال اطلاعات به سال مالي آتي\r\n"
    "ايجاد حساب در اين سال غير ممکن مي باشد");
const QString kMsgChooseGroupFirst = QStringLiteral("ابتدا گروه کالا را انتخاب کنيد");
const QString kMsgUnitCreated = QStringLiteral("واحد جديد با موفقيت ايجاد شد");
const QString kMsgLinkDone = QStringLiteral("کالای مورد نظر به درستی به قرارداد تامین کننده اضافه شد");
const QString kMsgLinkFailed = QStringLiteral("خطا در افزودن کالا به قرارداد تامین کننده");

// The unit creation of the units list, with the editor's own texts for its success and for
// the two keys of the unit table.
TOperation editorNewUnit()
{
    TOperation op = kNewUnit;
    // Emptied in the copy alone, so the shared operation keeps its text. CreateUnitFromDialog
    // shows kMsgUnitCreated itself after a successful run.
    op.done.clear();
    return op;
}

// Index 0 is yes and index 1 is no, and a new group starts on no. NewKalaRecord reads index 0 as
// true and LoadGoods sets index 0 for a true column, so the order of the two captions must not
// change.
ui::RadioGroup* yesNo(const QString& caption, QWidget* parent, const char* name)
{
    auto* g = ui::Named(new ui::RadioGroup(caption, {kYes, kNo}, parent, Qt::Horizontal), name);
    g->SetItemIndex(1);
    return g;
}

ui::CurrencyEdit* price(QWidget* parent, const char* name)
{
    auto* e = ui::Named(new ui::CurrencyEdit(parent), name);
    e->SetDecimals(0);
    return e;
}

QDoubleSpinBox* number(QWidget* parent, const char* name, int decimals, double lo, double hi)
{
    auto* s = ui::Named(new QDoubleSpinBox(parent), name);
    // The decimals come before the range, because the spin box rounds the ends of a range to the
    // decimals in force at that moment.
    s->setDecimals(decimals);
    s->setRange(lo, hi);
    s->setLayoutDirection(Qt::LeftToRight);
    return s;
}

// Blank text becomes a null value and other text is trimmed: "  AB " is sent as "AB", and three
// spaces as null.
QVariant orNull(const QString& s) { return s.trimmed().isEmpty() ? QVariant() : QVariant(s.trimmed()); }
QVariant keyOrNull(const ui::LookupBox* b) { return b->HasChoice() ? b->KeyValue() : QVariant(); }
// Gives the price as text for the records. An empty or unreadable box, zero and a negative value
// all become "0". The double serves for the comparison alone; the text comes from the Currency
// itself, so no digits are lost.
QString money(const ui::CurrencyEdit* e)
{
    const auto v = e->TryValue();
    return v && v->ToDouble() > 0 ? v->ToString() : QStringLiteral("0");
}
// Unlike money(), this keeps a negative value, so that CheckKalaEntry can refuse it with its own
// message. An empty or unreadable box counts as zero.
Currency amount(const ui::CurrencyEdit* e) { return e->TryValue().value_or(Currency()); }

// The list of tax identifiers with its word filter: every word of the text is contained in
// the name (Desc).
class TaxWordFilter : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    void SetWords(const QString& text)
    {
        // Runs of spaces, plus signs and hyphens separate the words: "pipe-steel + 2" gives pipe,
        // steel and 2. Empty text gives no words, and then the filter lets every row through.
        words_ = text.trimmed().split(QRegularExpression(QStringLiteral("[ +\\-]+")), Qt::SkipEmptyParts);
        invalidateFilter();
    }
    // The column to search when the source has no header named "Desc"; the list's constructor
    // replaces it when it finds one.
    int descColumn = 3;

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override
    {
        // The row is a row of the source model, so the text is read from there and not from the
        // proxy. The words may stand in any order and inside longer words, but their letter case
        // has to match.
        const QString desc = sourceModel()->index(row, descColumn, parent).data().toString();
        for (const QString& w : words_)
            if (!desc.contains(w))
                return false;
        return true;
    }

private:
    QStringList words_;
};

} // namespace

// ---- the tax identifier list

class TFTaxKalaList : public QDialog {
public:
    TFTaxKalaList(QWidget* owner, QAbstractItemModel* source) : QDialog(owner)
    {
        setObjectName(QStringLiteral("FTaxKalaList"));
        setLayoutDirection(Qt::RightToLeft);
        auto* root = new QVBoxLayout(this);
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(QStringLiteral("نام كالا :"), this));
        E_Name = ui::Named(new QLineEdit(this), "E_Name");
        row->addWidget(E_Name, 1);
        root->addLayout(row);
        // The proxy does not own its source. The model handed in by ChooseTaxCode belongs to the
        // shared data module and outlives this dialog.
        filter.setSourceModel(source);
        for (int c = 0; c < source->columnCount(); ++c)
            if (source->headerData(c, Qt::Horizontal).toString().compare(u"Desc", Qt::CaseInsensitive) == 0)
                filter.descColumn = c;
        Grid = ui::Named(new QTableView(this), "Grid");
        Grid->setModel(&filter);
        Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        root->addWidget(Grid, 1);
        L_Full = ui::Named(new QLabel(this), "L_Full");
        root->addWidget(L_Full);
        auto* buttons = new QHBoxLayout;
        B_Choose = ui::Named(new QPushButton(QStringLiteral("انتخاب"), this), "B_Choose");
        B_Back = ui::Named(new QPushButton(QStringLiteral("بازگشت"), this), "B_Back");
        buttons->addWidget(B_Choose);
        buttons->addWidget(B_Back);
        root->addLayout(buttons);
        connect(E_Name, &QLineEdit::textChanged, this, [this](const QString& t) { filter.SetWords(t); });
        connect(B_Choose, &QPushButton::clicked, this, [this] {
            if (Grid->currentIndex().isValid())
                accept();
        });
        // A double click is reported for a valid cell alone, so the test that the button needs is
        // not repeated here.
        connect(Grid, &QTableView::doubleClicked, this, [this] { accept(); });
        connect(B_Back, &QPushButton::clicked, this, &QDialog::reject);
        // Connected after setModel, because the view gets its selection model there. When the
        // filter leaves no current row, the row is -1, the index is invalid and the label becomes
        // empty.
        connect(Grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this](const QModelIndex& i) { L_Full->setText(filter.index(i.row(), filter.descColumn).data().toString()); });
        resize(720, 460);
    }
    // Finds the column by its header text, without regard to letter case, and reads it in the
    // current row. With no such column or no current row the result is an invalid QVariant, which
    // ChooseTaxCode turns into an empty text, false or 0.
    QVariant Value(const char* column) const
    {
        const int row = Grid->currentIndex().row();
        for (int c = 0; c < filter.columnCount(); ++c)
            if (filter.headerData(c, Qt::Horizontal).toString().compare(QLatin1String(column), Qt::CaseInsensitive) == 0)
                return filter.index(row, c).data();
        return {};
    }
    TaxWordFilter filter;
    QLineEdit* E_Name;
    QTableView* Grid;
    QLabel* L_Full;
    QPushButton* B_Choose;
    QPushButton* B_Back;

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        if (E_Name->hasFocus() && e->key() == Qt::Key_Delete) {
            E_Name->clear();
            return;
        }
        // Enter is taken here because QDialog would press the default button with it. It moves to
        // the grid instead, and selects the first row when none is current, so that there is a row
        // to choose. With no rows left after filtering just the focus moves.
        if (E_Name->hasFocus() && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
            Grid->setFocus();
            if (!Grid->currentIndex().isValid() && filter.rowCount() > 0)
                Grid->setCurrentIndex(filter.index(0, 0));
            return;
        }
        QDialog::keyPressEvent(e);
    }
};

// ---- TFKala_NE

TFKala_NE::TFKala_NE(QWidget* owner, const TKalaOpen& open)
    : TEditDialog(owner), FormKind(open.FormKind), MsGroup(&company()), MsItem(&company()), MsUnit1(&company()),
      MsSazandeh(&company()), MsAnbar(&company()), MsUnit2(&company()), MsExh(&company()), MsAgree(&company())
{
    setObjectName(QStringLiteral("FKala_NE"));
    setWindowTitle(QStringLiteral("ايجاد و اصلاح کالا"));
    setLayoutDirection(Qt::RightToLeft);
    B_Ok->setText(QStringLiteral("تاييد Ctrl+S"));
    B_Cancel->setText(QStringLiteral("انصراف  Esc"));

    // Only the statement is set here. FormInit fills the &Cond macro according to the branch role
    // and then opens the query, so the query cannot be opened before that.
    MsGroup.SetSQL(QStringLiteral("SELECT GI_Code, GI_Name FROM dbo.GI_Kala WHERE GI_Lvl = 1 &Cond ORDER BY GI_Code"));
    lookups::GoodsSections(MsItem);
    lookups::Units(MsUnit1);
    MsUnit2.SetStoredProcName(QStringLiteral("SecondUnits"));
    lookups::Producers(MsSazandeh);
    // Codes are compared as text with '900'. :Vis is either ALL, which lets through each warehouse
    // below that limit, or a list with commas such as "101, 102", whose parts are trimmed and
    // matched one by one. ReloadWarehouses binds it anew before each opening.
    MsAnbar.SetSQL(QStringLiteral("SELECT A_Code, A_Name FROM dbo.AnbarID WHERE A_Code < '900' AND "
                                  "(upper(btrim(:Vis)) = 'ALL' OR A_Code IN (SELECT btrim(String) FROM dbo.SpilitString(:Vis, ','))) "
                                  "ORDER BY A_Code"));
    MsExh.SetStoredProcName(QStringLiteral("ExhibitorsWithAgreements"));
    // This list depends on a supplier, so FormInit does not open it. AgreementTicked and LoadGoods
    // bind ExhRID and open it.
    MsAgree.SetStoredProcName(QStringLiteral("ExhibitorCurrentAgreements"));

    auto* root = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    int r = 0;
    const auto label = [this](const QString& t) { return new QLabel(t, this); };
    const auto button = [this](const QString& t, const char* name) {
        auto* b = ui::Named(new QPushButton(t, this), name);
        // Push buttons in a QDialog are auto-default, so Enter in a field could press one of them.
        // That would break the Enter steps of eventFilter.
        b->setAutoDefault(false);
        return b;
    };
    LookupGroup = ui::Named(new ui::LookupBox(this), "LookupGroup");
    LookupGroup->SetListSource(&MsGroup, QStringLiteral("GI_Code"), QStringLiteral("GI_Name"),
                               {{QStringLiteral("GI_Name"), QStringLiteral("نام گروه")}, {QStringLiteral("GI_Code"), QStringLiteral("کد گروه")}});
    B_NewGroup = button(QStringLiteral("ايجاد گروه جديد"), "B_NewGroup");
    LookupItem = ui::Named(new ui::LookupBox(this), "LookupItem");
    LookupItem->SetListSource(&MsItem, QStringLiteral("GI_Code"), QStringLiteral("GI_Name"),
                              {{QStringLiteral("GI_Name"), QStringLiteral("نام بخش")}, {QStringLiteral("GI_Code"), QStringLiteral("کد بخش")}});
    B_NewItem = button(QStringLiteral("ايجاد بخش جديد"), "B_NewItem");
    top->addWidget(label(QStringLiteral("گروه کالا :")), r, 0);
    top->addWidget(LookupGroup, r, 1);
    top->addWidget(B_NewGroup, r, 2);
    top->addWidget(label(QStringLiteral("بخش کالا :")), r, 3);
    top->addWidget(LookupItem, r, 4);
    top->addWidget(B_NewItem, r, 5);
    ++r;
    cxKalaCode = ui::Named(new QLineEdit(this), "cxKalaCode");
    cxKalaCode->setLayoutDirection(Qt::LeftToRight);
    // Two, three and eight digits with two hyphens make 15 characters, the length CheckKalaEntry
    // asks for. An empty box still gives the text "--", because the separators belong to the mask;
    // that is why the tests for an empty code remove the hyphens first.
    cxKalaCode->setInputMask(QStringLiteral("99-999-99999999;_"));
    LookupSazandeh = ui::Named(new ui::LookupBox(this), "LookupSazandeh");
    LookupSazandeh->SetClearable(true);
    LookupSazandeh->SetListSource(&MsSazandeh, QStringLiteral("M_Code"), QStringLiteral("SZ_Name"),
                                  {{QStringLiteral("SZ_Name"), QStringLiteral("نام سازنده کالا")}, {QStringLiteral("M_Code"), QStringLiteral("کد سازنده")}});
    B_NewSazandeh = button(QStringLiteral("ايجاد سازنده جديد"), "B_NewSazandeh");
    top->addWidget(label(QStringLiteral("کد کالا :")), r, 0);
    top->addWidget(cxKalaCode, r, 1);
    top->addWidget(label(QStringLiteral("سازنده :")), r, 3);
    top->addWidget(LookupSazandeh, r, 4);
    top->addWidget(B_NewSazandeh, r, 5);
    ++r;
    cxKalaName = ui::Named(new QLineEdit(this), "cxKalaName");
    cxKalaName->setMaxLength(50);
    B_SuggestName = button(QStringLiteral("پيشنهاد نام کالا"), "B_SuggestName");
    LookupUnit1 = ui::Named(new ui::LookupBox(this), "LookupUnit1");
    LookupUnit1->SetListSource(&MsUnit1, QStringLiteral("U_Code1"), QStringLiteral("Name"),
                               {{QStringLiteral("Name"), QStringLiteral("نام واحد")}, {QStringLiteral("U_Code1"), QStringLiteral("کد واحد")}});
    B_NewUnit = button(QStringLiteral("ايجاد واحد جديد"), "B_NewUnit");
    top->addWidget(label(QStringLiteral("نام کالا :")), r, 0);
    top->addWidget(cxKalaName, r, 1);
    top->addWidget(B_SuggestName, r, 2);
    top->addWidget(label(QStringLiteral("واحـد اصلي کالا :")), r, 3);
    top->addWidget(LookupUnit1, r, 4);
    top->addWidget(B_NewUnit, r, 5);
    ++r;
    P_Unit2 = ui::Named(new QWidget(this), "P_Unit2");
    {
        auto* u = new QHBoxLayout(P_Unit2);
        u->setContentsMargins(0, 0, 0, 0);
        u->addWidget(new QLabel(QStringLiteral("نوع بسته بندي :"), P_Unit2));
        LookupUnit2 = ui::Named(new ui::LookupBox(P_Unit2), "LookupUnit2");
        LookupUnit2->SetClearable(true);
        LookupUnit2->SetListSource(&MsUnit2, QStringLiteral("U_Code2"), QStringLiteral("Name"),
                                   {{QStringLiteral("Name"), QStringLiteral("نام واحد")}, {QStringLiteral("U_Code2"), QStringLiteral("کد واحد")}});
        u->addWidget(LookupUnit2, 1);
        u->addWidget(new QLabel(QStringLiteral("تعداد كالاي موجود در هر بسته بندي :"), P_Unit2));
        // Negative numbers can be typed here on purpose of the check: CheckKalaEntry refuses them
        // with a message.
        cxCurrencyEdit1 = number(P_Unit2, "cxCurrencyEdit1", 5, -1e9, 1e9);
        u->addWidget(cxCurrencyEdit1);
    }
    top->addWidget(P_Unit2, r, 0, 1, 6);
    ++r;
    P_Props = ui::Named(new QWidget(this), "P_Props");
    {
        auto* g = new QGridLayout(P_Props);
        g->setContentsMargins(0, 0, 0, 0);
        // The shared property tables (none before the shared data module exists).
        db::Table* tables[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
        if (FDM2) {
            tables[0] = &FDM2->MSKProp1;
            tables[1] = &FDM2->MSKProp2;
            tables[2] = &FDM2->MSKProp3;
            tables[3] = &FDM2->MSKProp4;
            tables[4] = &FDM2->MSKProp5;
        }
        for (int i = 0; i < 5; ++i) {
            L_Prop[i] = new QLabel(P_Props);
            CoProp[i] = new ui::LookupBox(P_Props);
            CoProp[i]->setObjectName(QStringLiteral("CoProp%1").arg(i + 1));
            CoProp[i]->SetClearable(true);
            if (tables[i])
                CoProp[i]->SetListSource(tables[i], QStringLiteral("KPr%1_ID").arg(i + 1), QStringLiteral("KPr_Name"),
                                         {{QStringLiteral("KPr_Name"), QString()}});
            B_Prop[i] = new QPushButton(QStringLiteral("..."), P_Props);
            B_Prop[i]->setObjectName(QStringLiteral("B_Prop%1").arg(i + 1));
            B_Prop[i]->setAutoDefault(false);
            // Three properties fit in a row, each with a label, a box and a button. For i = 4 the
            // row is 1 and the first column is 3, which leaves columns 6 to 8 of that row for the
            // thickness panel added below.
            const int row = i / 3, col = (i % 3) * 3;
            g->addWidget(L_Prop[i], row, col);
            g->addWidget(CoProp[i], row, col + 1);
            g->addWidget(B_Prop[i], row, col + 2);
            // The index is captured by value, since the loop variable is gone when the button is
            // clicked. ChooseProperty counts from 1.
            connect(B_Prop[i], &QPushButton::clicked, this, [this, i] { ChooseProperty(i + 1); });
        }
        P_Thickness = ui::Named(new QWidget(P_Props), "P_Thickness");
        auto* t = new QHBoxLayout(P_Thickness);
        t->setContentsMargins(0, 0, 0, 0);
        t->addWidget(new QLabel(QStringLiteral("ضخامت :"), P_Thickness));
        CxThickness = number(P_Thickness, "CxThickness", 3, 0, 1e6);
        t->addWidget(CxThickness);
        CxHasDimension = ui::Named(new QCheckBox(QStringLiteral("اين کالا بعد پذير است؟"), P_Thickness), "CxHasDimension");
        t->addWidget(CxHasDimension);
        g->addWidget(P_Thickness, 1, 6, 1, 3);
    }
    top->addWidget(P_Props, r, 0, 1, 6);
    ++r;
    CxKalaCodeUser = ui::Named(new ui::LatinEdit(this, 30, kCodeChars), "CxKalaCodeUser");
    dxButton3 = button(QStringLiteral("توليد بارکد  F2     "), "dxButton3");
    Ch_WebView = ui::Named(new QCheckBox(QStringLiteral("فعال در فروش اينترنتي"), this), "Ch_WebView");
    top->addWidget(label(QStringLiteral("کد کاربر :")), r, 0);
    top->addWidget(CxKalaCodeUser, r, 1);
    top->addWidget(dxButton3, r, 2);
    top->addWidget(Ch_WebView, r, 4);
    ++r;
    cxKalaDesc = ui::Named(new QLineEdit(this), "cxKalaDesc");
    cxKalaDesc->setMaxLength(200);
    B_Desc = button(QStringLiteral("تغيير شرح کالا"), "B_Desc");
    top->addWidget(label(QStringLiteral("نام چاپي : ")), r, 0);
    top->addWidget(cxKalaDesc, r, 1, 1, 4);
    top->addWidget(B_Desc, r, 5);
    root->addLayout(top);

    auto* middle = new QHBoxLayout;
    auto* anbar = new QVBoxLayout;
    auto* anbarBar = new QHBoxLayout;
    B_AnbarDel = button(QStringLiteral("حذف انبار"), "B_AnbarDel");
    B_AnbarEdit = button(QStringLiteral("اصلاح انبار"), "B_AnbarEdit");
    B_AnbarNew = button(QStringLiteral("ايجاد انبار"), "B_AnbarNew");
    anbarBar->addWidget(B_AnbarNew);
    anbarBar->addWidget(B_AnbarEdit);
    anbarBar->addWidget(B_AnbarDel);
    anbar->addLayout(anbarBar);
    // Other methods use the column positions: 0 holds the tick, 1 the name and 2 the code.
    // Changing the order means changing CheckedWarehouses, LoadGoods and the warehouse methods
    // too.
    Grid2 = ui::Named(new QTableWidget(0, 3, this), "Grid2");
    Grid2->setHorizontalHeaderLabels({QStringLiteral("انتخاب"), QStringLiteral("نام انبار"), QStringLiteral("کد انبار")});
    Grid2->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    Grid2->verticalHeader()->hide();
    Grid2->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Stops the editing of names and codes. The tick in column 0 still works, because it depends
    // on the item's checkable flag and not on the edit triggers.
    Grid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid2->setMinimumHeight(110);
    anbar->addWidget(Grid2);
    middle->addLayout(anbar, 3);
    auto* pic = new QVBoxLayout;
    pic->addWidget(new QLabel(QStringLiteral("تصوير کالا : (حداکثر 320*320 پیکسل)"), this));
    auto* picBar = new QHBoxLayout;
    B_PicClear = button(QStringLiteral("حذف تصوير"), "B_PicClear");
    B_PicChoose = button(QStringLiteral("انتخاب تصوير"), "B_PicChoose");
    picBar->addWidget(B_PicClear);
    picBar->addWidget(B_PicChoose);
    pic->addLayout(picBar);
    Image = ui::Named(new QLabel(this), "Image");
    Image->setFixedSize(120, 120);
    Image->setFrameShape(QFrame::StyledPanel);
    Image->setAlignment(Qt::AlignCenter);
    pic->addWidget(Image);
    middle->addLayout(pic, 1);
    root->addLayout(middle);

    // The pages' widgets have to exist before the presets and connections below, which use them
    // directly.
    buildPages();
    root->addWidget(cxPageControl1, 1);
    root->addWidget(ButtonRow());

    // The entry as creation leaves it.
    NumOfKeyUp = 0;
    CreateKalaContinuous = open.CreateKalaContinuous;
    Cx_Note->clear();
    cxPageControl1->setCurrentWidget(Tab1);
    Rz_PKind->SetItemIndex(0);
    R_Kind->SetItemIndex(0);
    // Index 3 is the service kind. It is closed to new goods, while LoadGoods opens it again so
    // that a stored service item can be shown.
    R_Kind->Button(3)->setEnabled(false);
    P_Supplier->setEnabled(false);
    Ed_TaxRate->setEnabled(false);
    Ed_DutyRate->setEnabled(false);
    P_Tax->setEnabled(false);  // the rates come from the tax identifier
    layoutProperties();
    // Without the second unit option the panel is disabled as well as hidden, since the focus
    // steps test the unit box's enabled state along with the panel's visibility. The count is set
    // to 0 so that CheckKalaEntry does not ask for a packing unit.
    if (!CompanyOptions().P_WithR2) {
        P_Unit2->hide();
        LookupUnit2->setEnabled(false);
        cxCurrencyEdit1->setEnabled(false);
        cxCurrencyEdit1->setValue(0);
    }

    // The handlers are connected after the presets, so none of the presets can run one.
    // SupplySourceChanged, for example, would enable the tax panel that was just disabled.
    connect(B_NewGroup, &QPushButton::clicked, this, &TFKala_NE::NewGroup);
    connect(B_NewItem, &QPushButton::clicked, this, &TFKala_NE::NewSection);
    connect(B_NewSazandeh, &QPushButton::clicked, this, &TFKala_NE::NewProducer);
    connect(B_NewUnit, &QPushButton::clicked, this, &TFKala_NE::NewUnit);
    connect(B_AnbarNew, &QPushButton::clicked, this, &TFKala_NE::NewWarehouse);
    connect(B_AnbarEdit, &QPushButton::clicked, this, &TFKala_NE::EditWarehouse);
    connect(B_AnbarDel, &QPushButton::clicked, this, &TFKala_NE::DeleteWarehouse);
    connect(B_SuggestName, &QPushButton::clicked, this, &TFKala_NE::SuggestName);
    connect(B_Desc, &QPushButton::clicked, this, &TFKala_NE::SuggestPrintName);
    connect(dxButton3, &QPushButton::clicked, this, &TFKala_NE::MakeBarcode);
    connect(B_CodeFani, &QPushButton::clicked, this, &TFKala_NE::MakeTechnicalCode);
    connect(B_TaxCode, &QPushButton::clicked, this, &TFKala_NE::ChooseTaxCode);
    connect(B_PicClear, &QPushButton::clicked, this, &TFKala_NE::ClearPicture);
    connect(B_PicChoose, &QPushButton::clicked, this, [this] {
        const QString f = QFileDialog::getOpenFileName(this, QString(), QString(),
                                                       QStringLiteral("All (*.gif *.png *.jpg *.jpeg)"));
        if (!f.isEmpty())
            LoadPictureFile(f);
    });
    // A new group brings another list of sections. If a section is chosen after the reload, a code
    // is made at once; otherwise the focus goes to the section box, whose own choice makes the
    // code.
    connect(LookupGroup, &ui::LookupBox::Chosen, this, [this] {
        reloadSections();
        if (LookupItem->HasChoice())
            MakeKalaCode();
        else
            LookupItem->setFocus();
    });
    // MakeKalaCode may clear the section again when the section has no free code, so HasChoice is
    // tested after it. In that case the focus stays on the group box, where clearForFullSection
    // put it.
    connect(LookupItem, &ui::LookupBox::Chosen, this, [this] {
        MakeKalaCode();
        if (LookupItem->HasChoice())
            (MsSazandeh.Active() && !MsSazandeh.IsEmpty() ? static_cast<QWidget*>(LookupSazandeh) : cxKalaName)->setFocus();
    });
    // Copies the unit's decimal flag into the question on page 2, yes being index 0. The user can
    // still change the answer afterwards.
    connect(LookupUnit1, &ui::LookupBox::Chosen, this, [this] {
        if (MsUnit1.Active() && MsUnit1.Locate(u"U_Code1", LookupUnit1->KeyValue()))
            PointFlagGroup->SetItemIndex(MsUnit1.FieldByName(u"PointFlag").AsBoolean() ? 0 : 1);
        (LookupUnit2->isEnabled() && P_Unit2->isVisible() ? static_cast<QWidget*>(LookupUnit2) : CxKalaCodeUser)->setFocus();
    });
    connect(LookupUnit2, &ui::LookupBox::Chosen, this, [this] { cxCurrencyEdit1->setFocus(); });
    connect(Ch_KalaHasTax, &QCheckBox::toggled, this, &TFKala_NE::onTaxTicked);
    connect(ModelGroup, &ui::RadioGroup::Changed, this, &TFKala_NE::onModelChanged);
    connect(PointFlagGroup, &ui::RadioGroup::Changed, this, &TFKala_NE::onPointFlagChanged);
    connect(Rz_PKind, &ui::RadioGroup::Changed, this, &TFKala_NE::SupplySourceChanged);
    connect(LookUp_BExh, &ui::LookupBox::Chosen, this, &TFKala_NE::SupplierChanged);
    connect(RzCheckBox1, &QCheckBox::toggled, this, &TFKala_NE::AgreementTicked);
    connect(extlBoothAgree, &ui::LookupBox::Chosen, this, &TFKala_NE::AgreementChosen);
    connect(Cx_BoothKalaValueKind, &QComboBox::currentIndexChanged, this, &TFKala_NE::ShareKindChanged);
    // Weight: a negative weight is refused by the field; a weight the user typed that is
    // valid confirms the dialog once the field is left or Enter is pressed.
    if (auto* weightText = Cx_KWeight->findChild<QLineEdit*>())
        connect(weightText, &QLineEdit::textEdited, this, [this] { WeightTyped = true; });
    connect(Cx_KWeight, &QDoubleSpinBox::editingFinished, this, [this] {
        // The flag comes from textEdited, which fires for typing and not for setValue. A weight
        // put in by LoadGoods therefore never confirms the dialog when the focus merely passes
        // through the box.
        if (!WeightTyped)
            return;
        // Cleared before the message below, because the message takes the focus away and can make
        // the box report editingFinished a second time. That second call then returns at once.
        WeightTyped = false;
        // Left for OK (which confirms itself) or for Cancel: nothing more here, so that a
        // continuous creation never saves twice.
        const QWidget* next = QApplication::focusWidget();
        // Only a weight of zero or more leaves by this way. A negative one is told and reset to 0
        // even when the focus has gone to a button.
        if (Cx_KWeight->value() >= 0 && (next == B_Ok || next == B_Cancel))
            return;
        if (Cx_KWeight->value() < 0) {
            ShowMsg(QStringLiteral("وزن کالا نمي تواند کوچکتر از صفر باشد"));
            Cx_KWeight->setValue(0);
            cxPageControl1->setCurrentWidget(Tab4);
            Cx_KWeight->setFocus();
            return;
        }
        Confirm();
    });

    // eventFilter compares the watched object with these boxes. A box missing from the list would
    // get neither its F2 action nor its Enter and arrow steps.
    for (QWidget* w : std::initializer_list<QWidget*>{LookupGroup, LookupItem, cxKalaCode, cxKalaName, LookupSazandeh,
                                                      LookupUnit1, LookupUnit2, cxCurrencyEdit1, CxKalaCodeUser, cxBarCode,
                                                      cxKalaDesc, K_PriceKh, K_PriceFo, K_PriceRavudu, K_PriceFo2, K_PriceFo3,
                                                      K_PriceFo4, K_PriceFo5, Ed_TaxRate, Ed_DutyRate, Cx_SalePeriod,
                                                      CxKalaName2, CxKalaCodeFani, Cx_TaxCode, CoProp[0], CoProp[1],
                                                      CoProp[2], CoProp[3], CoProp[4], Cx_Note, CxThickness,
                                                      CxHasDimension, Cx_TaxName})
        w->installEventFilter(this);
    resize(KalaEditorWidth(), 680);
    // The condition holds when the code has at least one digit and the inputs differ from the
    // state that showEvent took. An empty masked code reads "--", which is empty once the hyphens
    // are removed.
    AskOnEscape([this] {
        return !QString(cxKalaCode->text()).remove(u'-').remove(u'_').trimmed().isEmpty()
               && ui::InputState(this) != shownState_;
    });
}

// Creates the pages and their boxes, each box parented to its page. The order of the page() calls
// decides the tab index: keyPressEvent asks for Tab3 as tab 2, so a page inserted before it would
// break that test.
void TFKala_NE::buildPages()
{
    cxPageControl1 = ui::Named(new QTabWidget(this), "cxPageControl1");
    const auto page = [this](const QString& caption, const char* name) {
        auto* w = ui::Named(new QWidget(cxPageControl1), name);
        cxPageControl1->addTab(w, caption);
        return w;
    };
    Tab1 = page(QStringLiteral("1 -فی کالا"), "Tab1");
    {
        auto* g = new QGridLayout(Tab1);
        K_PriceKh = price(Tab1, "K_PriceKh");
        K_PriceFo = price(Tab1, "K_PriceFo");
        K_PriceRavudu = price(Tab1, "K_PriceRavudu");
        K_PriceFo2 = price(Tab1, "K_PriceFo2");
        ui::CaptionCells(g, Tab1, 0, 0, {{QStringLiteral("قيمت خــــــــريد کالا:"), K_PriceKh}});
        ui::CaptionCells(g, Tab1, 1, 0, {{QStringLiteral("قيمت فـروش عمده :"), K_PriceFo}});
        ui::CaptionCells(g, Tab1, 2, 0, {{QStringLiteral("قيمت فــروش تكي :"), K_PriceRavudu}});
        ui::CaptionCells(g, Tab1, 3, 0, {{QStringLiteral("قيمت مصرف کننده :"), K_PriceFo2}});
        P_Tax = ui::Named(new QFrame(Tab1), "P_Tax");
        P_Tax->setFrameShape(QFrame::StyledPanel);
        auto* t = new QGridLayout(P_Tax);
        Ch_KalaHasTax = ui::Named(new QCheckBox(QStringLiteral("تعريف درصد ماليات و عوارض"), P_Tax), "Ch_KalaHasTax");
        Ed_TaxRate = number(P_Tax, "Ed_TaxRate", 1, 0, 100);
        Ed_TaxRate->setSingleStep(0.5);
        Ed_DutyRate = number(P_Tax, "Ed_DutyRate", 1, 0, 100);
        Ed_DutyRate->setSingleStep(0.5);
        t->addWidget(Ch_KalaHasTax, 0, 0, 1, 2);
        ui::CaptionCells(t, P_Tax, 1, 0, {{QStringLiteral("درصد ماليات  :"), Ed_TaxRate}});
        ui::CaptionCells(t, P_Tax, 2, 0, {{QStringLiteral("درصد عوارض :"), Ed_DutyRate}});
        g->addWidget(P_Tax, 0, 2, 4, 1);
        g->setColumnStretch(3, 1);
    }
    Tab2 = page(QStringLiteral("2 -مشخصات "), "Tab2");
    {
        auto* g = new QGridLayout(Tab2);
        PointFlagGroup = yesNo(QStringLiteral(" آيا واحد کالا اعشار پذير است ؟"), Tab2, "PointFlagGroup");
        CtrlMojodiGroup = yesNo(QStringLiteral("آيا اين کالا کنترل موجودي دارد؟"), Tab2, "CtrlMojodiGroup");
        ExpGroup = yesNo(QStringLiteral("اين کالا سري ساخت دارد؟"), Tab2, "ExpGroup");
        ModelGroup = yesNo(QStringLiteral("اين کالا طرحهاي متفاوت دارد؟"), Tab2, "ModelGroup");
        SerialGroup = yesNo(QStringLiteral("اين کالا شماره سريال و گارانتي دارد؟"), Tab2, "SerialGroup");
        // Here index 0 means dormant and index 1 active, the reverse of the yes and no groups. The
        // record therefore sends K_Active as index not 0.
        KalaIsActiveGroup = ui::Named(new ui::RadioGroup(QStringLiteral("وضعيت فعال بودن کالا "),
                                                         {QStringLiteral("راکد"), QStringLiteral("فعال")}, Tab2, Qt::Horizontal),
                                      "KalaIsActiveGroup");
        KalaIsActiveGroup->SetItemIndex(1);
        g->addWidget(PointFlagGroup, 0, 0);
        g->addWidget(CtrlMojodiGroup, 0, 1);
        g->addWidget(ExpGroup, 0, 2);
        g->addWidget(ModelGroup, 1, 0);
        g->addWidget(SerialGroup, 1, 1);
        g->addWidget(KalaIsActiveGroup, 1, 2);
    }
    Tab3 = page(QStringLiteral("3 -منبع تامین"), "Tab3");
    {
        auto* h = new QHBoxLayout(Tab3);
        Rz_PKind = ui::Named(new ui::RadioGroup(QStringLiteral("منبع تامین کالا"),
                                                {QStringLiteral("داخلی"), QStringLiteral("خارجی(مشارکتی/امانی)")}, Tab3),
                             "Rz_PKind");
        h->addWidget(Rz_PKind);
        P_Kind = ui::Named(new QWidget(Tab3), "P_Kind");
        auto* k = new QVBoxLayout(P_Kind);
        R_Kind = ui::Named(new ui::RadioGroup(QStringLiteral("نوع کالا"),
                                              {QStringLiteral("کالا"), QStringLiteral("محصول"), QStringLiteral("مواد مصرفی"),
                                               QStringLiteral("خدماتی")},
                                              P_Kind, Qt::Horizontal),
                           "R_Kind");
        // These codes follow the order of the captions and are sent as K_Type for domestic goods.
        // For goods from an outside supplier NewKalaRecord sends "EG" instead, whatever is
        // selected here.
        R_Kind->SetValues({QStringLiteral("GO"), QStringLiteral("PR"), QStringLiteral("MA"), QStringLiteral("SE")});
        k->addWidget(R_Kind);
        h->addWidget(P_Kind);
        P_Supplier = ui::Named(new QWidget(Tab3), "P_Supplier");
        auto* s = new QGridLayout(P_Supplier);
        LookUp_BExh = ui::Named(new ui::LookupBox(P_Supplier), "LookUp_BExh");
        LookUp_BExh->SetClearable(true);
        LookUp_BExh->SetListSource(&MsExh, QStringLiteral("ExhCode"), QStringLiteral("ExhName"),
                                   {{QStringLiteral("ExhName"), QStringLiteral("تامین کننده")},
                                    {QStringLiteral("ExhCode"), QStringLiteral("کد تامین کننده")}});
        RzCheckBox1 = ui::Named(new QCheckBox(QStringLiteral("تعیین قرارداد متناظر :"), P_Supplier), "RzCheckBox1");
        extlBoothAgree = ui::Named(new ui::LookupBox(P_Supplier), "extlBoothAgree");
        extlBoothAgree->SetListSource(&MsAgree, QStringLiteral("BoAg_Id"), QStringLiteral("Caption"),
                                      {{QStringLiteral("BoName"), QStringLiteral("نام غرفه")},
                                       {QStringLiteral("AzDate"), QStringLiteral("از تاریخ")},
                                       {QStringLiteral("TaDate"), QStringLiteral("تا تاریخ")},
                                       {QStringLiteral("BoAgKind"), QStringLiteral("نوع قرارداد")},
                                       {QStringLiteral("BoAg_Num"), QStringLiteral("شماره قرارداد")}});
        Cx_BoothKalaValueKind = ui::Named(new QComboBox(P_Supplier), "Cx_BoothKalaValueKind");
        Cx_BoothKalaValueKind->addItem(QStringLiteral("درصد از فروش"), QStringLiteral("P"));
        Cx_BoothKalaValueKind->addItem(QStringLiteral("مبلغ ثابت"), QStringLiteral("F"));
        // No kind is selected at first. If it stays so, AgreementLink writes the link with kind F
        // and a share of 0.
        Cx_BoothKalaValueKind->setCurrentIndex(-1);
        Cx_BoothKalaPrice = ui::Named(new ui::CurrencyEdit(P_Supplier), "Cx_BoothKalaPrice");
        L_BoothName = ui::Named(new QLabel(P_Supplier), "L_BoothName");
        ui::CaptionCells(s, P_Supplier, 0, 0, {{QStringLiteral("انتخاب تامین کننده :"), LookUp_BExh}});
        s->addWidget(RzCheckBox1, 1, 0);
        s->addWidget(extlBoothAgree, 1, 1);
        ui::CaptionCells(s, P_Supplier, 2, 0, {{QStringLiteral("نوع :"), Cx_BoothKalaValueKind}});
        ui::CaptionCells(s, P_Supplier, 3, 0, {{QStringLiteral("مقدار :"), Cx_BoothKalaPrice}});
        ui::CaptionCells(s, P_Supplier, 4, 0, {{QStringLiteral("قرارداد:"), L_BoothName}});
        h->addWidget(P_Supplier, 1);
        P_Supplier->hide();
        // AgreementTicked opens the agreement box, and AgreementChosen opens the kind and value
        // boxes when the agreement takes a share.
        extlBoothAgree->setEnabled(false);
        Cx_BoothKalaValueKind->setEnabled(false);
        Cx_BoothKalaPrice->setEnabled(false);
    }
    Tab4 = page(QStringLiteral("اطلاعات- 4  "), "Tab4");
    {
        auto* g = new QGridLayout(Tab4);
        CxKalaName2 = ui::Named(new ui::LatinEdit(Tab4, 100), "CxKalaName2");
        cxBarCode = ui::Named(new ui::LatinEdit(Tab4, 30, kCodeChars), "cxBarCode");
        CxKalaCodeFani = ui::Named(new ui::LatinEdit(Tab4, 30, kCodeChars), "CxKalaCodeFani");
        B_CodeFani = ui::Named(new QPushButton(QStringLiteral("تولید کد فنی"), Tab4), "B_CodeFani");
        B_CodeFani->setAutoDefault(false);
        // The range admits negative numbers so that the editingFinished handler can report them;
        // the record would otherwise send 0 through its qMax without a word.
        Cx_KWeight = number(Tab4, "Cx_KWeight", 5, -1e9, 1e9);
        Cx_Note = ui::Named(new QPlainTextEdit(Tab4), "Cx_Note");
        Cx_Note->setMaximumHeight(60);
        CxKalaPorsant = number(Tab4, "CxKalaPorsant", 2, 0, 100);
        // Hidden, yet still in use: LoadGoods puts the stored Karmozd_Per here and the records
        // read it back, so a change keeps the value.
        CxKalaPorsant->hide();
        ui::CaptionCells(g, Tab4, 0, 0,
                         {{QStringLiteral("نام لاتين  :"), CxKalaName2},
                          {QStringLiteral("بارکد کالا :"), cxBarCode}});
        ui::CaptionCells(g, Tab4, 1, 0, {{QStringLiteral("کد فني :"), CxKalaCodeFani}});
        g->addWidget(B_CodeFani, 1, 2);
        ui::CaptionCells(g, Tab4, 1, 3, {{QStringLiteral("وزن کالا :"), Cx_KWeight}});
        g->addWidget(new QLabel(QStringLiteral("توضیحات :"), Tab4), 2, 0);
        g->addWidget(Cx_Note, 2, 1, 1, 4);
    }
    Tab5 = page(QStringLiteral("ساير مبالغ فروش- 5"), "Tab5");
    {
        auto* g = new QGridLayout(Tab5);
        K_PriceFo3 = price(Tab5, "K_PriceFo3");
        K_PriceFo4 = price(Tab5, "K_PriceFo4");
        K_PriceFo5 = price(Tab5, "K_PriceFo5");
        Cx_SalePeriod = ui::Named(new QSpinBox(Tab5), "Cx_SalePeriod");
        Cx_SalePeriod->setRange(0, 100000);
        ui::CaptionCells(g, Tab5, 0, 0, {{QStringLiteral("قيمت فروش سوم :"), K_PriceFo3}});
        ui::CaptionCells(g, Tab5, 1, 0, {{QStringLiteral("قيمت فروش چهارم:"), K_PriceFo4}});
        ui::CaptionCells(g, Tab5, 2, 0, {{QStringLiteral("قيمت فروش پنجم :"), K_PriceFo5}});
        ui::CaptionCells(g, Tab5, 0, 2, {{QStringLiteral("مدت فروش به همکار (تعداد به روز):"), Cx_SalePeriod}});
        g->addWidget(new QLabel(QStringLiteral("  (عدد يک = فروش نقدي)"), Tab5), 1, 3);
        g->setColumnStretch(4, 1);
    }
    Tab6 = page(QStringLiteral("6-اطلاعات سامانه مودیان"), "Tab6");
    {
        auto* g = new QGridLayout(Tab6);
        Cx_TaxCode = ui::Named(new QLineEdit(Tab6), "Cx_TaxCode");
        // Both tax fields are filled by TakeTaxRow or LoadGoods and not typed, so the identifier
        // and its name stay a pair.
        Cx_TaxCode->setReadOnly(true);
        Cx_TaxCode->setLayoutDirection(Qt::LeftToRight);
        B_TaxCode = ui::Named(new QPushButton(QStringLiteral("+"), Tab6), "B_TaxCode");
        B_TaxCode->setAutoDefault(false);
        Cx_TaxName = ui::Named(new QLineEdit(Tab6), "Cx_TaxName");
        Cx_TaxName->setReadOnly(true);
        Rz_KalaClass = ui::Named(new ui::RadioGroup(QString(), {QStringLiteral("کـالا"), QStringLiteral("خـدمـات")}, Tab6,
                                                    Qt::Horizontal),
                                 "Rz_KalaClass");
        Rz_KalaClass->SetValues({QStringLiteral("P"), QStringLiteral("S")});
        Rz_KalaClass->SetItemIndex(0);
        // The class has no visible control, but the group still carries it. LoadGoods selects P or
        // S here and NewKalaRecord reads it, which keeps the class of a stored item through a
        // change.
        Rz_KalaClass->hide();
        ui::CaptionCells(g, Tab6, 0, 0, {{QStringLiteral("شناسه مالیاتی کالا :"), Cx_TaxCode}});
        g->addWidget(B_TaxCode, 0, 2);
        g->addWidget(new QLabel(QStringLiteral("نام مالیاتی کالا :"), Tab6), 1, 0);
        g->addWidget(Cx_TaxName, 1, 1, 1, 2);
        g->setColumnStretch(3, 1);
    }
}

// Fits the property panel to the kind of business. Kinds 2 to 7 and 12 show it: kind 3 has the
// first two properties, kinds 4 and 5 have one property and the thickness, and the others have all
// five. For kind 1, for example, the whole panel is hidden.
void TFKala_NE::layoutProperties()
{
    const QString captions[5] = {Installation().KalaPropCaption1, Installation().KalaPropCaption2, Installation().KalaPropCaption3, Installation().KalaPropCaption4, Installation().KalaPropCaption5};
    for (int i = 0; i < 5; ++i)
        L_Prop[i]->setText(captions[i].isEmpty() ? QStringLiteral("ويژگي %1 :").arg(i + 1) : captions[i] + QStringLiteral(" :"));
    const int k = Installation().BusinessKind;
    const bool shown = (k >= 2 && k <= 7) || k == 12;
    P_Props->setVisible(shown);
    P_Thickness->setVisible(k == 4 || k == 5);
    for (int i = 0; i < 5; ++i) {
        const bool hidden = (k == 3 && i >= 2) || ((k == 4 || k == 5) && i >= 1);
        L_Prop[i]->setVisible(!hidden);
        CoProp[i]->setVisible(!hidden);
        B_Prop[i]->setVisible(!hidden);
    }
    if (k == 6)
        dxButton3->setText(QStringLiteral("توليد شابک F2 "));
    // The label is found by its caption, so the text compared here must stay equal to the one
    // given in buildPages; otherwise the barcode caption remains for kind 6.
    for (QLabel* l : Tab4->findChildren<QLabel*>())
        if (k == 6 && l->text() == QStringLiteral("بارکد کالا :"))
            l->setText(QStringLiteral("شابک :"));
}

void TFKala_NE::FormInit()
{
    db::SqlText cond;
    // Applies to creation alone. A change keeps the full list, since the item's own group might
    // lie outside the range and could then not be selected. The central office gets groups up to
    // 94, an independent branch 95 and up, and any other role has no limit.
    if (FormKind != FKala_Edit) {
        if (Installation().BranchRole == TBranchRole::CentralOffice)
            cond = "AND GI_Code::integer < 95";
        else if (Installation().BranchRole == TBranchRole::IndependentBranch)
            cond = "AND GI_Code::integer >= 95";
    }
    // One block opens the lists in turn, and an error skips the rest of them. The code after it
    // therefore tests Active() before it counts records.
    TryDatabase(kWho, {}, [&] {
        MsGroup.Close();
        MsGroup.SetMacro(u"Cond", cond);
        MsGroup.Open();
        LookupGroup->Reload();
        reloadSections();
        MsUnit1.Close();
        MsUnit1.Open();
        LookupUnit1->Reload();
        MsUnit2.Close();
        MsUnit2.Open();
        LookupUnit2->Reload();
        MsSazandeh.Close();
        MsSazandeh.Open();
        LookupSazandeh->Reload();
        MsExh.Close();
        MsExh.Open();
        LookUp_BExh->Reload();
        if (FDM2) {
            // The property tables are shared through FDM2, so an open one is left open and is not
            // read again here.
            for (db::Table* t : {&FDM2->MSKProp1, &FDM2->MSKProp2, &FDM2->MSKProp3, &FDM2->MSKProp4, &FDM2->MSKProp5})
                if (!t->Active())
                    t->Open();
            for (ui::LookupBox* b : CoProp)
                b->Reload();
        }
    });
    if (MsSazandeh.Active() && MsSazandeh.RecordCount() == 1)
        LookupSazandeh->setCurrentIndex(0);
    // A single unit is chosen without asking, and its decimal flag is copied here in the same way
    // as the Chosen handler does for a choice by the user.
    if (MsUnit1.Active() && MsUnit1.RecordCount() == 1) {
        LookupUnit1->setCurrentIndex(0);
        PointFlagGroup->SetItemIndex(MsUnit1.FieldByName(u"PointFlag").AsBoolean() ? 0 : 1);
    }
    // With false, ticks made earlier are kept; at the first call there are none. A lone warehouse
    // is then ticked, since an item needs at least one. LoadGoods later replaces these ticks with
    // the stored ones.
    ReloadWarehouses(false);
    if (Grid2->rowCount() == 1)
        Grid2->item(0, 0)->setCheckState(Qt::Checked);
}

void TFKala_NE::reloadSections()
{
    TryDatabase(kWho, {}, [&] {
        // GoodsSections prepares the query for the chosen group, so it goes between Close and
        // Open. With no group it gets an empty text. The box is reloaded last, from the rows just
        // read.
        MsItem.Close();
        lookups::GoodsSections(MsItem, LookupGroup->HasChoice() ? LookupGroup->KeyValue().toString() : QString());
        MsItem.Open();
        LookupItem->Reload();
    });
}

// Reads the visible warehouses again and rebuilds the grid. With checkAll each row is ticked;
// otherwise the codes ticked before stay ticked and new warehouses start without a tick. If the
// query does not open, the grid stays empty and CheckKalaEntry refuses the entry.
void TFKala_NE::ReloadWarehouses(bool checkAll)
{
    // Taken before the rows are removed below, because the ticks exist nowhere but in the grid.
    const QStringList was = CheckedWarehouses();
    TryDatabase(kWho, {}, [&] {
        MsAnbar.Close();
        // A user without a list of visible warehouses sees them all: blank text becomes ALL.
        BindParams(MsAnbar, {{"Vis", Session().VisAnbar.trimmed().isEmpty() ? QStringLiteral("ALL") : Session().VisAnbar}});
        MsAnbar.Open();
    });
    Grid2->setRowCount(0);
    if (!MsAnbar.Active())
        return;
    for (MsAnbar.First(); !MsAnbar.Eof(); MsAnbar.Next()) {
        const int row = Grid2->rowCount();
        Grid2->insertRow(row);
        const QString code = MsAnbar.FieldByName(u"A_Code").AsString().trimmed();
        auto* check = new QTableWidgetItem;
        check->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        check->setCheckState(checkAll || was.contains(code) ? Qt::Checked : Qt::Unchecked);
        Grid2->setItem(row, 0, check);
        Grid2->setItem(row, 1, new QTableWidgetItem(MsAnbar.FieldByName(u"A_Name").AsString()));
        auto* c = new QTableWidgetItem(code);
        c->setTextAlignment(Qt::AlignCenter);
        Grid2->setItem(row, 2, c);
    }
}

QStringList TFKala_NE::CheckedWarehouses() const
{
    QStringList codes;
    for (int r = 0; r < Grid2->rowCount(); ++r)
        if (Grid2->item(r, 0)->checkState() == Qt::Checked)
            codes << Grid2->item(r, 2)->text();
    return codes;
}

void TFKala_NE::SetWarehouseChecked(const QString& code, bool on)
{
    for (int r = 0; r < Grid2->rowCount(); ++r)
        if (Grid2->item(r, 2)->text() == code)
            Grid2->item(r, 0)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

QString TFKala_NE::groupName() const { return LookupGroup->currentText(); }
QString TFKala_NE::sectionName() const { return LookupItem->currentText(); }

// Asks for the next code of the chosen section and shows it. It does nothing in a change, where
// the code identifies the stored item. An empty answer means that no code is to be had in this
// section, and the entry is cleared so that another one can be chosen.
void TFKala_NE::MakeKalaCode()
{
    if (!LookupItem->HasChoice() || FormKind == FKala_Edit)
        return;
    const QString code = NextGoodsCode(LookupItem->KeyValue().toString(), kWho);
    if (code.isEmpty()) {
        clearForFullSection();
        return;
    }
    // The mask goes first, because setting an input mask drops the text of the box. For
    // "12-004-00000031" the first seven characters, "12-004-", become fixed and the eight digits
    // after them can be edited.
    setCodeMask(code.left(7));
    cxKalaCode->setText(code);
}

void TFKala_NE::setCodeMask(const QString& prefix)
{
    // The section's group and number ("12-004-") are fixed, the serial's eight digits stay
    // editable; without a section, two digits, three digits and eight digits.
    QString fixed;
    // A digit is escaped so that the mask takes it literally; a bare 0 or 9 would stand for any
    // digit. "12-004-" becomes \1\2-\0\0\4-, followed by eight free digits. A prefix of another
    // length gets the general mask.
    for (const QChar c : prefix)
        fixed += c == u'-' ? QString(c) : QStringLiteral("\\") + c;
    cxKalaCode->setInputMask(prefix.size() == 7 ? fixed + QStringLiteral("99999999;_") : QStringLiteral("99-999-99999999;_"));
}

// Called when the section gives no next code. It removes the section and the group too, so that
// the user has to start from another group. The code mask is opened first, as the old one had the
// section's digits fixed in it.
void TFKala_NE::clearForFullSection()
{
    setCodeMask({});
    for (QLineEdit* e : {cxKalaCode, static_cast<QLineEdit*>(cxBarCode), cxKalaName, cxKalaDesc})
        e->clear();
    LookupUnit1->setCurrentIndex(-1);
    LookupUnit2->setCurrentIndex(-1);
    LookupItem->setCurrentIndex(-1);
    LookupGroup->setCurrentIndex(-1);
    PointFlagGroup->SetItemIndex(0);
    for (ui::RadioGroup* g : {CtrlMojodiGroup, ExpGroup, ModelGroup, SerialGroup})
        g->SetItemIndex(1);
    LookupGroup->setEnabled(true);
    cxKalaCode->setEnabled(true);
    cxBarCode->setEnabled(true);
    LookupGroup->setFocus();
}

void TFKala_NE::SuggestName()
{
    // 0 → 4, then 5, 6, 1, 2, 3, 4 ...
    NumOfKeyUp = NumOfKeyUp == 0 ? 4 : quint8(NumOfKeyUp % 6 + 1);
    const QString g = groupName(), s = sectionName();
    QString text;
    int caret = 0;
    // The caret is put where the user's own words belong. With group "AB" and section "C", case 4
    // gives "AB  C" and caret 3, between the two spaces; cases 1 and 2 put it before the leading
    // space, and cases 3 and 6 at the end.
    switch (NumOfKeyUp) {
    case 1: text = u' ' + g + u' ' + s; caret = 0; break;
    case 2: text = u' ' + s + u' ' + g; caret = 0; break;
    case 3: text = g + u' ' + s + u' '; caret = int(text.size()); break;
    case 4: text = g + QStringLiteral("  ") + s; caret = int(g.size()) + 1; break;
    case 5: text = s + QStringLiteral("  ") + g; caret = int(s.size()) + 1; break;
    default: text = s + u' ' + g + u' '; caret = int(text.size()); break;
    }
    cxKalaName->setText(text);
    cxKalaName->setCursorPosition(caret);
    cxKalaName->setFocus();
}

void TFKala_NE::SuggestPrintName()
{
    const QString g = groupName(), n = cxKalaName->text().trimmed(), s = sectionName();
    // A print name that was typed or loaded is not replaced: with the step at 0, only an empty box
    // is filled. After that first fill each further click puts the next of the three forms,
    // replacing the text. LoadGoods and prepareNext set the step back to 0.
    if (printNameStep_ == 0 && !cxKalaDesc->text().isEmpty())
        return;
    const QString forms[3] = {g + u' ' + n + u' ' + s, g + u' ' + s + u' ' + n, n + u' ' + g + u' ' + s};
    cxKalaDesc->setText(forms[printNameStep_ % 3]);
    ++printNameStep_;
}

void TFKala_NE::MakeBarcode()
{
    if (!LookupSazandeh->HasChoice()) {
        if (LookupSazandeh->isEnabled()) {
            ShowMsg(kMsgKalaChooseProducer);
            LookupSazandeh->setFocus();
            LookupSazandeh->showPopup();
        } else {
            // The producer box is locked because the goods has movements.
            ShowMsg(QStringLiteral("کالاي شما داراي کارکرد است ،\rپس از ثبت عمليات ورود و خروج کالا ديگر نمي توان مشخصات آن را تغيير داد"));
            cxBarCode->setFocus();
        }
        return;
    }
    // An empty answer leaves both boxes as they are. Otherwise both are overwritten without a
    // question, and a code shorter than 13 characters goes in whole.
    const QString code = MakeProducerBarcode(LookupSazandeh->KeyValue().toString(), kWho);
    if (code.isEmpty())
        return;
    // The first 13 characters go into both the barcode and the user code.
    cxBarCode->setText(code.left(13));
    CxKalaCodeUser->setText(code.left(13));
}

void TFKala_NE::MakeTechnicalCode()
{
    // The button fills the field only when it is empty.
    if (!CxKalaCodeFani->text().trimmed().isEmpty())
        return;
    const QString code = SuggestTechnicalCode(kWho);
    if (!code.isEmpty())
        CxKalaCodeFani->setText(code);
}

// A unit with decimals gets a suggested technical code, but only once the item has a name and
// while that field is still empty. CheckKalaEntry looks at the length of this code for such units.
void TFKala_NE::onPointFlagChanged()
{
    if (PointFlagGroup->ItemIndex() == 0 && CxKalaCodeFani->text().trimmed().isEmpty() && !cxKalaName->text().trimmed().isEmpty())
        MakeTechnicalCode();
}

// Goods with different models need stock control, so yes sets that answer and locks it. Going back
// to no opens the question again but leaves its answer at yes. CheckKalaEntry tests the pair once
// more.
void TFKala_NE::onModelChanged()
{
    if (ModelGroup->ItemIndex() == 0) {
        CtrlMojodiGroup->SetItemIndex(0);
        CtrlMojodiGroup->setEnabled(false);
    } else {
        CtrlMojodiGroup->setEnabled(true);
    }
}

void TFKala_NE::onTaxTicked()
{
    // The rates themselves come from the tax identifier (page 6).
    if (!Ch_KalaHasTax->isChecked()) {
        Ed_TaxRate->setValue(0);
        Ed_DutyRate->setValue(0);
    }
}

void TFKala_NE::ChooseTaxCode()
{
    // The source stays owned by the shared data module. Without the module, or before its table
    // exists, there is nothing to choose from and the user is told so.
    QAbstractItemModel* source = FDM2 ? FDM2->TblExcelTax.get() : nullptr;
    if (!source) {
        ShowMsg(QStringLiteral("جدول شناسه هاي مالياتي کالا در دسترس نيست"));
        return;
    }
    TFTaxKalaList list(this, source);
    if (ui::ExecModal(list) != QDialog::Accepted)
        return;
    TakeTaxRow(list.Value("ID").toString(), list.Value("Taxable").toBool(), list.Value("Tax").toDouble(),
               list.Value("Desc").toString());
}

void TFKala_NE::TakeTaxRow(const QString& id, bool taxable, double tax, const QString& desc)
{
    Cx_TaxCode->setText(id);
    Cx_TaxName->setText(desc);
    // Set before the rates are compared: removing the tick makes onTaxTicked set both rates to 0,
    // and the comparison below has to see that.
    Ch_KalaHasTax->setChecked(taxable);
    // If the two rates already add up to the new one, their split is kept: 6 and 3 stay for a tax
    // of 9, while a tax of 10 gives 10 and 0. The 1.0 on both sides is needed because
    // qFuzzyCompare is not reliable next to zero.
    if (!qFuzzyCompare(1.0 + tax, 1.0 + Ed_TaxRate->value() + Ed_DutyRate->value())) {
        Ed_TaxRate->setValue(tax);
        Ed_DutyRate->setValue(0);
    }
    P_Tax->setEnabled(false);
    cxPageControl1->setCurrentWidget(Tab6);
    ShowMsg(QStringLiteral("انتساب شناسه کالا بدرستی انجام شد ."));
}

// Only the preview is scaled; picture_ keeps the bytes as they came. Bytes that Qt cannot decode
// leave the preview empty without touching picture_.
void TFKala_NE::showPicture()
{
    QImage img;
    if (!picture_.IsEmpty())
        img.loadFromData(picture_.bytes);
    Image->setPixmap(img.isNull() ? QPixmap() : QPixmap::fromImage(img.scaled(Image->size(), Qt::KeepAspectRatio)));
}

// Takes a picture from a file the user chose. A refusal also removes the picture held before, so
// the dialog never shows an older picture after a failed choice.
bool TFKala_NE::LoadPictureFile(const QString& fileName)
{
    const qint64 size = QFileInfo(fileName).size();
    // The size is tested before the file is read, so a file over the limit is never loaded into
    // memory.
    if (size > kPictureFileLimit) {
        ShowMsg(kMsgPictureTooLarge);
        ClearPicture();
        return false;
    }
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly)) {
        ClearPicture();
        return false;
    }
    const QByteArray bytes = f.readAll();
    // The kind is found from the bytes and not from the file's extension, and this kind is stored
    // with them.
    const QString kind = PictureKind(bytes);
    if (kind.isEmpty()) {
        ShowMsg(kMsgPictureSaveKind);
        ClearPicture();
        return false;
    }
    QImage img;
    img.loadFromData(bytes);
    // A configured size counts only from 1 to 320; anything else means 320. So 200 stays 200,
    // while 0 and 500 both become 320. A picture of exactly the limit passes.
    const auto limit = [](double v) { return v >= 1 && v <= 320 ? v : 320.0; };
    if (img.height() > limit(CompanyOptions().ws_KalaHeight) || img.width() > limit(CompanyOptions().ws_KalaWidth)) {
        ShowMsg(QStringLiteral("سايز تصوير انتخابي با اندازه هاي تعيين شده در تنظيمات وب سايت فروشگاهي مطابقت ندارد"));
        ClearPicture();
        return false;
    }
    picture_ = {bytes, kind};  // the file's own bytes, in their own kind
    showPicture();
    return true;
}

// Takes a picture that is already stored. Here the given kind is believed and the bytes are not
// examined; EditGoods examines them before it saves. Empty bytes mean no picture and count as
// success, while an unknown kind clears the picture and gives false.
bool TFKala_NE::SetPicture(const QByteArray& bytes, const QString& kind)
{
    if (bytes.isEmpty()) {
        ClearPicture();
        return true;
    }
    const QString k = kind.trimmed().toLower();
    if (k != u"jpg" && k != u"png" && k != u"gif" && k != u"bmp") {
        ShowMsg(kMsgPictureLoadKind);
        ClearPicture();
        return false;
    }
    picture_ = {bytes, k};
    showPicture();
    return true;
}

void TFKala_NE::ClearPicture()
{
    picture_ = {};
    Image->clear();
}

// ---- supply source

void TFKala_NE::SupplySourceChanged()
{
    const bool outside = Rz_PKind->ItemIndex() == 1;
    // Each change of source, and each direct call, removes the tax choice. LoadGoods therefore
    // calls this method before it fills in the stored rates.
    Ed_TaxRate->setValue(0);
    Ed_DutyRate->setValue(0);
    Ch_KalaHasTax->setChecked(false);
    if (outside) {
        P_Kind->hide();
        P_Supplier->show();
        P_Supplier->setEnabled(true);
        // An outside item has no kind of its own here: the group goes to its first entry and is
        // locked, and the record sends "EG" as K_Type.
        R_Kind->SetItemIndex(0);
        R_Kind->setEnabled(false);
        P_Tax->setEnabled(false);
    } else {
        P_Supplier->hide();
        P_Kind->show();
        R_Kind->setEnabled(true);
        R_Kind->Button(3)->setEnabled(false);
        P_Supplier->setEnabled(false);
        LookUp_BExh->setCurrentIndex(-1);
        // Called directly, so that the agreement tick and list are dropped whether or not the
        // supplier box reports its change.
        SupplierChanged();
        P_Tax->setEnabled(true);
    }
}

void TFKala_NE::SupplierChanged()
{
    // Agreements belong to one supplier, so another supplier makes the tick and the list invalid.
    // The query is closed here as well, because AgreementTicked runs only if the box really was
    // ticked.
    RzCheckBox1->setChecked(false);
    MsAgree.Close();
    extlBoothAgree->Reload();
}

void TFKala_NE::AgreementTicked()
{
    const bool on = RzCheckBox1->isChecked();
    // Without a supplier the tick is taken back. Doing so fires toggled and runs this method again
    // with the box off, and that inner call closes the list and the share boxes before this one
    // returns.
    if (on && !LookUp_BExh->HasChoice()) {
        RzCheckBox1->setChecked(false);
        return;
    }
    if (on) {
        TryDatabase(kWho, {}, [&] {
            MsAgree.Close();
            // The procedure wants the supplier's ExhRID, while the box holds ExhCode, so the
            // number is looked up in the supplier list that is already open.
            MsAgree.ParamByName(u"ExhRID").SetAsInteger(
                MsExh.Lookup(u"ExhCode", {LookUp_BExh->KeyValue()}, u"ExhRID").toInt());
            MsAgree.Open();
        });
    } else {
        MsAgree.Close();
        L_BoothName->clear();
    }
    extlBoothAgree->Reload();
    extlBoothAgree->setEnabled(on);
    // The share boxes stay closed until an agreement is chosen; its kind decides in
    // AgreementChosen whether they open.
    Cx_BoothKalaValueKind->setEnabled(false);
    Cx_BoothKalaPrice->setEnabled(false);
}

void TFKala_NE::AgreementChosen()
{
    if (!extlBoothAgree->HasChoice() || !MsAgree.Active() || !MsAgree.Locate(u"BoAg_Id", extlBoothAgree->KeyValue()))
        return;
    L_BoothName->setText(MsAgree.FieldByName(u"BoName").AsString());
    const QString kind = MsAgree.FieldByName(u"BoAgKind").AsString().trimmed();
    // Agreements of kind P and B take a share for each item, and the boxes open for them. For any
    // other kind they stay closed with a value of 0. The value is reset in both cases, so
    // LoadGoods puts in the stored share after calling this.
    const bool share = kind == u"P" || kind == u"B";
    Cx_BoothKalaValueKind->setEnabled(share);
    Cx_BoothKalaPrice->setEnabled(share);
    Cx_BoothKalaPrice->SetValue(Currency());
}

// A percent gets one decimal and no thousands separators, a fixed amount no decimals but
// separators. The value goes back to 0, since a number typed as a percent means nothing as an
// amount. Whoever sets both has to set the kind first.
void TFKala_NE::ShareKindChanged()
{
    const bool percent = Cx_BoothKalaValueKind->currentData().toString() == u"P";
    Cx_BoothKalaPrice->SetDecimals(percent ? 1 : 0);
    Cx_BoothKalaPrice->SetThousands(!percent);
    Cx_BoothKalaPrice->SetValue(Currency());
}

// Collects the agreement link for saving. It gives false, and leaves the four arguments untouched,
// unless the item comes from outside and a supplier, the tick and an agreement are all there.
// Callers then write no link.
bool TFKala_NE::AgreementLink(int& exhId, int& agreement, QString& shareKind, QString& share)
{
    if (Rz_PKind->ItemIndex() != 1 || !LookUp_BExh->HasChoice() || !RzCheckBox1->isChecked() || !extlBoothAgree->HasChoice())
        return false;
    exhId = MsExh.Lookup(u"ExhCode", {LookUp_BExh->KeyValue()}, u"ExhRID").toInt();
    agreement = extlBoothAgree->KeyValue().toInt();
    shareKind = Cx_BoothKalaValueKind->currentIndex() < 0 ? QStringLiteral("F") : Cx_BoothKalaValueKind->currentData().toString();
    share = Cx_BoothKalaValueKind->currentIndex() < 0 ? QStringLiteral("0") : amount(Cx_BoothKalaPrice).ToString();
    return true;
}

// ---- the entry check

bool TFKala_NE::refuse(QWidget* page, QWidget* box, const QString& text)
{
    // The page is brought to the front first, because a box on a hidden page cannot take the
    // focus. A null page stands for the boxes above the pages.
    if (page)
        cxPageControl1->setCurrentWidget(page);
    return Refuse(box, text);
}

// Runs the checks one after another and stops at the first that fails, with the focus on the box
// concerned. Two of them also correct a value: stock control is set to yes for goods with models,
// and a consumer price that is too low goes back to 0. The barcode, user code and technical code
// are compared late, after the simple checks.
bool TFKala_NE::CheckKalaEntry()
{
    const QString code = cxKalaCode->text().trimmed();
    const QString plainCode = QString(code).remove(u'-').remove(u'_').trimmed();
    if (!LookupGroup->HasChoice())
        return refuse(nullptr, LookupGroup, QStringLiteral("گروه کالا را انتخاب نماييد"));
    if (!LookupItem->HasChoice())
        return refuse(nullptr, LookupItem, QStringLiteral("بخش کالا را انتخاب نماييد"));
    // The masked box leaves unfilled places out of its text, so an incomplete code is shorter:
    // "12-004-31" has 9 characters and is refused.
    if (!plainCode.isEmpty() && code.size() != 15)
        return refuse(nullptr, cxKalaCode, kMsgKalaCodeLength);
    if (plainCode.isEmpty())
        return refuse(nullptr, cxKalaCode, QStringLiteral("کد کالا را وارد نماييد"));
    if (cxKalaName->text().trimmed().isEmpty())
        return refuse(nullptr, cxKalaName, QStringLiteral("نام کالا را وارد نماييد"));
    if (cxKalaName->text().trimmed().size() > 100)
        return refuse(nullptr, cxKalaName, QStringLiteral("طول نام کالا نمی تواند بیش از 100 کاراکتر باشد"));
    if (!LookupUnit1->HasChoice())
        return refuse(nullptr, LookupUnit1, QStringLiteral("واحد کالا را انتخاب نماييد"));
    const bool models = ModelGroup->ItemIndex() == 0;
    if (models && !LookupSazandeh->HasChoice())
        return refuse(nullptr, LookupSazandeh,
                      QStringLiteral("در صورتي که براي کالا طرح هاي مختلف در نظر گرفته ايد  \rحتما بايد توليد کننده کالا را مشخص نماييد"));
    if (models && CtrlMojodiGroup->ItemIndex() != 0) {
        ShowMsg(QStringLiteral("در صورتي که براي کالا طرح هاي مختلف در نظر گرفته ايد  \rحتما باید کنترل بر موجودی کالا فعال باشد"));
        CtrlMojodiGroup->SetItemIndex(0);
        return false;
    }
    if (Grid2->rowCount() == 0)
        return refuse(nullptr, Grid2,
                      QStringLiteral("هيچ انباري براي سيستم تعريف نشده است\rابتدا بايد انبار هاي مورد نياز را به سيستم معرفي نماييد"));
    if (CheckedWarehouses().isEmpty())
        return refuse(nullptr, Grid2, QStringLiteral("هيچ انباري براي ساخت کالا در آن انتخاب نشده است"));
    // The packing unit and the count in a package belong together. A unit with 0 is refused, 12
    // without a unit is refused, and -5 without a unit reaches the last of the three checks.
    // Neither of them, or a unit with a positive count, passes.
    const double box = cxCurrencyEdit1->value();
    if (LookupUnit2->HasChoice() && box <= 0)
        return refuse(nullptr, cxCurrencyEdit1,
                      QStringLiteral("در صورتي که براي کالاي خود واحد دوم تعريف نماييد حتما بايد ارتباط بين واحد اول و دوم مشخص باشد\rلطفا")
                          + u'"'
                          + QStringLiteral(" ارتباط بين واحد اول نسبت به واحد دوم را مشخص نماييد\rدر ضمن مقدار اين مقدار ارتباطي نيز نمي توان منفي باشد"));
    if (box > 0 && !LookupUnit2->HasChoice())
        return refuse(nullptr, LookupUnit2,
                      QStringLiteral("در صورتي که براي کالاي خود مقدار در بسته بندي تعريف نماييد حتما بايد ارتباط بين واحد اول و دوم مشخص باشد\rلطفا")
                          + u'"' + QStringLiteral(" نوع واحد دوم را مشخص نماييد"));
    if (box < 0)
        return refuse(nullptr, cxCurrencyEdit1, QStringLiteral("مقدار واحد دوم كالا نمي توان كوچكتر از صفر باشد"));
    const Currency kh = amount(K_PriceKh);
    const Currency zero;
    if (kh < zero)
        return refuse(Tab1, K_PriceKh, QStringLiteral("مبلغ خريد کالا نمي توان کوچکتر از صفر باشد"));
    struct Sale {
        ui::CurrencyEdit* box;
        QWidget* page;
        const char* negative;
        const char* belowPurchase;
    };
    const Sale first[] = {
        {K_PriceFo, Tab1, "مبلغ فروش عمده کالا نمي توان کوچکتر از صفر باشد", "مبلغ فروش عمده کالا نمي تواند کوچکتر از مبلغ خريد کالا باشد."},
        {K_PriceRavudu, Tab1, "مبلغ فروش تکي کالا نمي توان کوچکتر از صفر باشد", "مبلغ فروش تکي کالا نمي تواند کوچکتر از مبلغ خريد کالا باشد."},
        {K_PriceFo2, Tab1, "مبلغ فروش مصرف کننده کالا نمي توان کوچکتر از صفر باشد",
         "مبلغ فروش مصرف کننده کالا نمي تواند کوچکتر از مبلغ خريد کالا باشد."}};
    // Checked apart from the first three, so that the consumer price is compared with the retail
    // price before page 5 is looked at.
    const Sale later[] = {
        {K_PriceFo3, Tab5, "مبلغ فروش سوم کالا نمي توان کوچکتر از صفر باشد", "مبلغ فروش سوم کالا نمي تواند کوچکتر از مبلغ خريد کالا باشد."},
        {K_PriceFo4, Tab5, "مبلغ فروش چهارم کالا نمي توان کوچکتر از صفر باشد", "مبلغ فروش چهارم کالا نمي تواند کوچکتر از مبلغ خريد کالا باشد."},
        {K_PriceFo5, Tab5, "مبلغ فروش پنجم کالا نمي توان کوچکتر از صفر باشد", "مبلغ فروش پنجم کالا نمي تواند کوچکتر از مبلغ خريد کالا باشد."}};
    // Zero stands for no price and passes even when there is a purchase price. With a purchase
    // price of 1000, a sale price of 1000 passes, 900 is refused as too low and -1 as negative.
    const auto checkSale = [&](const Sale& s) {
        const Currency v = amount(s.box);
        if (v < zero)
            return refuse(s.page, s.box, QString::fromUtf8(s.negative));
        if (v != zero && v < kh)
            return refuse(s.page, s.box, QString::fromUtf8(s.belowPurchase));
        return true;
    };
    for (const Sale& s : first)
        if (!checkSale(s))
            return false;
    const Currency consumer = amount(K_PriceFo2);
    // A consumer price, when there is one, must not be below the retail price. With a retail price
    // of 1200, 1100 is refused and 1200 passes.
    if (consumer != zero && consumer < amount(K_PriceRavudu)) {
        refuse(Tab1, K_PriceFo2, QStringLiteral("قيمت فروش  مصرف کننده کالا نمي توان از قیمت فروش کالا کمتر باشد"));
        // Reset after the message, so a second confirmation goes through with no consumer price
        // unless the user types a new one.
        K_PriceFo2->SetValue(zero);
        return false;
    }
    for (const Sale& s : later)
        if (!checkSale(s))
            return false;
    // The units are compared by the name shown, as the two lists come from different queries with
    // key columns of their own.
    if (LookupUnit2->HasChoice() && LookupUnit1->currentText() == LookupUnit2->currentText())
        return refuse(nullptr, LookupUnit2, QStringLiteral("واحد اول و دوم براي کالا نمي توان يکسان باشند!"));
    // In a change the item's own row already holds these codes, so its goods code goes along with
    // them. A new item has no row yet and sends an empty text.
    const QString self = FormKind == FKala_Edit ? code : QString();
    // The result is the position of the code that was refused: 0 the barcode, 1 the user code, 2
    // the technical code. Any other value lets the entry pass.
    switch (CheckGoodsCodes(cxBarCode->text(), CxKalaCodeUser->text(), CxKalaCodeFani->text(), self)) {
    case 0: cxPageControl1->setCurrentWidget(Tab4); cxBarCode->setFocus(); return false;
    case 1: CxKalaCodeUser->setFocus(); return false;
    case 2: cxPageControl1->setCurrentWidget(Tab4); CxKalaCodeFani->setFocus(); return false;
    default: break;
    }
    if (Ch_KalaHasTax->isChecked() && Ed_TaxRate->value() == 0 && Ed_DutyRate->value() == 0)
        return refuse(Tab1, Ed_TaxRate,
                      QStringLiteral("شما گزينه تعريف درصد عوارض و ماليات را انتخاب كرده ايد . لطفا درصد ماليات و يا عوارض بر روي كالا را وارد كنيد."));
    // This is a question and not a refusal. It is asked when the option is active, the unit takes
    // decimals and the technical code has another length than the configured one; the answer yes
    // goes on with the remaining checks.
    if (CompanyOptions().BAB_IsActive && PointFlagGroup->ItemIndex() == 0 && CxKalaCodeFani->text().trimmed().size() != CompanyOptions().BAB_KCodeLen
        && !AskYesNo(QStringLiteral("تعداد کاراکتر های کد فنی این کالا با تنظیمات کالای وزنی یکسان نیست.آیا مایل به ادامه کار هستید؟"))) {
        cxPageControl1->setCurrentWidget(Tab4);
        CxKalaCodeFani->setFocus();
        return false;
    }
    // Once the next financial year exists, neither a new item nor a change gets through here.
    if (YearStateFlags & kYearNextCreated) {
        ShowMsg(kMsgNextYear);
        return false;
    }
    if (Rz_PKind->ItemIndex() == 1 && !LookUp_BExh->HasChoice())
        return refuse(Tab3, LookUp_BExh, QStringLiteral("تامین کننده کالا را مشخص نمایید "));
    // An agreement of kind F needs no share for the item, so 0 passes there; for the others the
    // share has to be above 0. The upper limit for a percent is tested separately below.
    if (Rz_PKind->ItemIndex() == 1 && RzCheckBox1->isChecked() && extlBoothAgree->HasChoice() && MsAgree.Active()
        && MsAgree.Locate(u"BoAg_Id", extlBoothAgree->KeyValue())
        && MsAgree.FieldByName(u"BoAgKind").AsString().trimmed() != u"F" && !(amount(Cx_BoothKalaPrice) > zero))
        return refuse(Tab3, Cx_BoothKalaPrice, QStringLiteral("درصد و یا مبلغ سهم فروشگاه از فروش کالای تامین کننده را وارد نمایید"));
    // A percent share is above 0 and at most 100: exactly 100 passes.
    if (Cx_BoothKalaValueKind->isEnabled() && Cx_BoothKalaValueKind->currentData().toString() == u"P"
        && amount(Cx_BoothKalaPrice) > Currency::FromRials(100))
        return refuse(Tab3, Cx_BoothKalaPrice, QStringLiteral("درصد سهم فروشگاه از فروش کالای تامین کننده را به درستی وارد نمایید"));
    return true;
}

bool TFKala_NE::Validate()
{
    // The save in continuous creation comes only after the whole entry check, as the normal save
    // does after the dialog is accepted.
    if (!CheckKalaEntry())
        return false;
    if (CreateKalaContinuous) {
        SaveNewKala();
        return false;  // stays open for the next goods item
    }
    return true;
}

// ---- the records of the two procedures

TRecord TFKala_NE::NewKalaRecord() const
{
    const bool outside = Rz_PKind->ItemIndex() == 1;
    // The packing unit counts only together with a count other than 0. Without it U_Code2 is null,
    // K_NuInBox is 0 and R_Unit1_2 is "0", so the three values always agree.
    const bool second = LookupUnit2->HasChoice() && cxCurrencyEdit1->value() != 0;
    const auto yes = [](const ui::RadioGroup* g) { return g->ItemIndex() == 0; };
    // EditKalaRecord takes its values from this record by name, so renaming a key here means
    // renaming it there too. Rates are sent as 0 when the tax box is not ticked, and the
    // commission, weight and sale period are never below 0. A chosen supplier is sent for outside
    // goods alone.
    TRecord r{{QStringLiteral("AnbarList"), CheckedWarehouses().join(u',')},
              {QStringLiteral("K_Code"), cxKalaCode->text().trimmed()},
              {QStringLiteral("Barcode"), orNull(cxBarCode->text())},
              {QStringLiteral("K_Name1"), cxKalaName->text().trimmed()},
              {QStringLiteral("K_Name2"), orNull(CxKalaName2->text())},
              {QStringLiteral("M_Code"), keyOrNull(LookupSazandeh)},
              {QStringLiteral("U_Code1"), LookupUnit1->KeyValue()},
              {QStringLiteral("K_GI"), LookupItem->KeyValue()},
              {QStringLiteral("K_Note"), Cx_Note->toPlainText().isEmpty() ? QVariant() : QVariant(Cx_Note->toPlainText())},
              {QStringLiteral("K_Desc"), orNull(cxKalaDesc->text())},
              {QStringLiteral("U_Code2"), second ? LookupUnit2->KeyValue() : QVariant()},
              {QStringLiteral("K_NuInBox"), second ? cxCurrencyEdit1->value() : 0.0},
              {QStringLiteral("R_Unit1_2"), second ? UnitRatio(cxCurrencyEdit1->value()) : QStringLiteral("0")},
              {QStringLiteral("Point_Flag"), yes(PointFlagGroup)},
              {QStringLiteral("CtrMojodi"), yes(CtrlMojodiGroup)},
              {QStringLiteral("Exp_Flag"), yes(ExpGroup)},
              {QStringLiteral("Model_Flag"), yes(ModelGroup)},
              {QStringLiteral("Serial_flag"), yes(SerialGroup)},
              {QStringLiteral("K_Active"), KalaIsActiveGroup->ItemIndex() != 0},
              {QStringLiteral("VisibilityOnFactorSearch"), true},
              {QStringLiteral("K_Pic"), picture_.IsEmpty() ? QVariant() : QVariant(picture_.bytes)},
              {QStringLiteral("ImgType"), picture_.IsEmpty() ? QVariant() : QVariant(picture_.kind)},
              {QStringLiteral("K_CodeFani"), orNull(CxKalaCodeFani->text())},
              {QStringLiteral("K_CodeUser"), orNull(CxKalaCodeUser->text())},
              {QStringLiteral("Karmozd_Per"), qMax(0.0, CxKalaPorsant->value())},
              {QStringLiteral("K_PriceKh"), money(K_PriceKh)},
              {QStringLiteral("K_PriceFo"), money(K_PriceFo)},
              {QStringLiteral("K_PriceOmdeh"), money(K_PriceRavudu)},
              {QStringLiteral("Price2Percent"), 0},
              {QStringLiteral("HasTax"), Ch_KalaHasTax->isChecked()},
              {QStringLiteral("TaxRate"), Ch_KalaHasTax->isChecked() ? Ed_TaxRate->value() : 0.0},
              {QStringLiteral("DutyRate"), Ch_KalaHasTax->isChecked() ? Ed_DutyRate->value() : 0.0},
              {QStringLiteral("K_Type"), outside ? QStringLiteral("EG") : R_Kind->Value().toString()},
              {QStringLiteral("P_Fo2"), amount(K_PriceFo2).ToString()},
              {QStringLiteral("P_Fo3"), amount(K_PriceFo3).ToString()},
              {QStringLiteral("P_Fo4"), amount(K_PriceFo4).ToString()},
              {QStringLiteral("P_Fo5"), amount(K_PriceFo5).ToString()},
              {QStringLiteral("K_Thickness"), CxThickness->value() == 0 ? QVariant() : QVariant(CxThickness->value())},
              {QStringLiteral("K_HasDimension"), CxHasDimension->isChecked() ? 1 : 0},
              {QStringLiteral("K_SalePeriod"), qMax(0, Cx_SalePeriod->value())},
              {QStringLiteral("K_WebView"), Ch_WebView->isChecked()},
              {QStringLiteral("K_Weight"), qMax(0.0, Cx_KWeight->value())},
              {QStringLiteral("K_ProviderKind"), outside ? QStringLiteral("E") : QStringLiteral("I")},
              {QStringLiteral("K_ProviderCode"), outside ? keyOrNull(LookUp_BExh) : QVariant()},
              {QStringLiteral("K_Class"), Rz_KalaClass->Value().toString() == u"S" ? QStringLiteral("S") : QStringLiteral("P")},
              {QStringLiteral("K_TaxCode"), Cx_TaxCode->text()},
              {QStringLiteral("K_TaxName"), Cx_TaxName->text()}};
    for (int i = 0; i < 5; ++i)
        r.Set(QStringLiteral("K_PropID%1").arg(i + 1), keyOrNull(CoProp[i]));
    return r;
}

TRecord TFKala_NE::EditKalaRecord() const
{
    // A change starts from the creation record, so both follow the same rules for nulls, trimming
    // and the second unit.
    const TRecord n = NewKalaRecord();
    TRecord r;
    const auto take = [&](const char* to, const char* from) { r.Set(QString::fromLatin1(to), n.Value(QString::fromLatin1(from))); };
    // The warehouse list, the section and the picture are not among these names. LoadGoods locks
    // the first two in a change, and EditGoods stores the picture in a separate step.
    for (const char* same : {"K_Code", "U_Code1", "M_Code", "K_Name2", "Barcode", "K_Desc", "K_Note", "U_Code2", "K_NuInBox",
                             "R_Unit1_2", "Point_Flag", "CtrMojodi", "Exp_Flag", "Serial_flag", "Model_Flag", "K_CodeFani",
                             "K_CodeUser", "Karmozd_Per", "Price2Percent", "HasTax", "TaxRate", "DutyRate", "K_Class",
                             "K_TaxCode", "K_TaxName", "K_ProviderKind", "K_Type", "K_ProviderCode", "P_Fo2", "P_Fo3", "P_Fo4",
                             "P_Fo5", "K_HasDimension", "K_SalePeriod", "K_WebView", "K_Weight"})
        take(same, same);
    r.Set(QStringLiteral("K_Name1"), cxKalaName->text().trimmed().left(100));
    r.Set(QStringLiteral("Barcode"), orNull(cxBarCode->text()));
    // The change uses other names for some of the same values: K_Active becomes Active, and
    // K_PriceKh, K_PriceFo and K_PriceOmdeh become K_PrKH, K_PrFo and K_PrRe. The property names
    // differ in one letter's case, K_PropId here and K_PropID there.
    take("Active", "K_Active");
    take("K_PrKH", "K_PriceKh");
    take("K_PrFo", "K_PriceFo");
    take("K_PrRe", "K_PriceOmdeh");
    for (int i = 1; i <= 5; ++i)
        r.Set(QStringLiteral("K_PropId%1").arg(i), n.Value(QStringLiteral("K_PropID%1").arg(i)));
    // An empty thickness goes out as 0 in a change, while the creation record sends null for it.
    r.Set(QStringLiteral("K_Thickness"), CxThickness->value());
    return r;
}

// ---- saving

bool LinkGoodsToAgreement(const QString& kCode, int exhId, int agreement, const QString& shareKind, const QString& share,
                          bool replace)
{
    const bool linked = TryDatabaseTold(
        QStringLiteral("Error In New Kala at add Kala to Booth Agreemant"),
        [&] {
            db::Connection& c = company();
            db::Transaction work(c);
            // Removes the link to this same agreement and supplier, so that the insert below does
            // not add a second row for the item. Both statements are in one transaction, and the
            // commit is reached only when both have succeeded.
            if (replace)
                c.Execute(QStringLiteral("DELETE FROM dbo.BoKala WHERE BoAg_Id = $1 AND ExhId = $2 AND K_Code = $3"),
                          {agreement, exhId, kCode.trimmed()});
            c.Execute(QStringLiteral("INSERT INTO dbo.BoKala (ExhId, BoAg_Id, K_Code, K_ShareKind, K_Share) VALUES ($1, $2, $3, $4, $5)"),
                      {exhId, agreement, kCode.trimmed(), shareKind, share});
            work.Commit();
        },
        [](const db::Error&) { ShowMsg(kMsgLinkFailed); });
    if (linked)
        ShowMsg(kMsgLinkDone);
    return linked;
}

bool OpeningStockOffered(bool modelsChosen, bool domesticSupplier)
{
    // Opening stock is offered only for domestic goods without models, and only in the first
    // financial year.
    if (modelsChosen || !domesticSupplier || !FDM0 || !FDM0->ThisYearIsFirst)
        return false;
    // Starts as true, so a failed query counts as a fixed voucher and nothing is offered.
    bool fixed = true;
    TryDatabase(kWho, {}, [&] { fixed = IsSanadFixed(CompanyOptions().FirstSanadNum); });
    return !fixed;
}

namespace {

// New_Kala;1 with the editor's values and the steps after a success: the grant, the
// opening-stock offer, the agreement link, the activity and the lookup refresh.
bool saveNew(TFKala_NE& dlg, const std::function<void(const QString&)>& openingStock)
{
    // The record and the link are read from the dialog before the save starts, so the steps that
    // follow a success work with the same values that were written.
    const TRecord rec = dlg.NewKalaRecord();
    const QString code = rec.Text(u"K_Code");
    const bool models = dlg.ModelGroup->ItemIndex() == 0;
    const bool domestic = dlg.Rz_PKind->ItemIndex() == 0;
    int exhId = 0, agreement = 0;
    QString kind, share;
    const bool link = dlg.AgreementLink(exhId, agreement, kind, share);
    const TOpResult r = CreateGoods(rec, kWho, [&] {
        // SaveNewKala passes an empty function, so continuous creation never asks this question.
        // Otherwise both forms of the opening stock have to be registered before it is asked, and
        // the function gets the code of the new item.
        if (openingStock && IsFormRegistered(QStringLiteral("TFBYearKala")) && IsFormRegistered(QStringLiteral("TFBYearKala_NE"))
            && OpeningStockOffered(models, domestic)
            && AskYesNo(QStringLiteral("کالاي مورد نظر به درستي ايجاد شد!\r\n"
                                       "آيا مايل هستيد در صورتي که کالا داراي موجودي اوليه باشد ، هماکنون موجودي را مقدار دهي نماييد؟")))
            openingStock(code);
        if (link)
            LinkGoodsToAgreement(code, exhId, agreement, kind, share, false);
    });
    // A run without an error is not enough: the operation must also give the result code 1.
    // Anything else makes NewGoods show the dialog again with its values.
    return r.Ok() && r.code == 1;
}

} // namespace

bool TFKala_NE::SaveNewKala()
{
    if (!saveNew(*this, {}))
        return false;
    // Kept before prepareNext clears the box. NewGoods returns this list when the dialog closes.
    SavedCodes << cxKalaCode->text().trimmed();
    prepareNext();
    return true;
}

// Readies the dialog for the next item in continuous creation. The boxes that are not cleared
// here, such as the name, the section and the unit, carry over, so a series of similar goods needs
// little typing.
void TFKala_NE::prepareNext()
{
    setCodeMask({});
    cxKalaCode->clear();
    for (QLineEdit* e : {static_cast<QLineEdit*>(cxBarCode), static_cast<QLineEdit*>(CxKalaCodeUser), cxKalaDesc,
                         static_cast<QLineEdit*>(CxKalaCodeFani)})
        e->clear();
    Cx_Note->clear();
    cxCurrencyEdit1->setValue(0);
    for (ui::CurrencyEdit* p : {K_PriceKh, K_PriceFo, K_PriceRavudu})
        p->SetValue(Currency());
    printNameStep_ = 0;
    cxKalaName->setFocus();
    // Comes last, because the section may have no code left. clearForFullSection then moves the
    // focus to the group box, and a later setFocus on the name would undo that.
    MakeKalaCode();
}

// ---- related records

bool TFKala_NE::mayDefine(bool entryRight) const
{
    bool allowed = entryRight;
    // In this edition the peer's answer, when one is set, replaces the user's right in both
    // directions: it can allow what the right denies and deny what it allows. The refusal is shown
    // here, so callers simply return.
    if (Edition() == u"RAVUDU" && RavuduDefineRightPeer())
        allowed = RavuduDefineRightPeer()();
    if (!allowed)
        ShowRefusal(TRefusal::Operation);
    return allowed;
}

void TFKala_NE::NewGroup()
{
    if (!mayDefine(UserAccess.F_GroupItem.Has(TI_Create)))
        return;
    TFGroupItem_NE dlg(this);
    dlg.FormType = ft_NewGroup;
    ui::CentreInWorkArea(&dlg);
    TRecord none;
    if (!dlg.Edit(none))
        return;
    const TPicture& p = dlg.Picture->Picture();
    if (CreateGoodsGroup(dlg.cxGIName->text(), {}, p.bytes, p.kind, kWho).isEmpty())
        return;
    TryDatabase(kWho, {}, [this] {
        MsGroup.Refresh();
        LookupGroup->Reload();
    });
    // The new group is in the list but not chosen. The user's own choice in this box is what loads
    // the sections and leads on to a code.
    LookupGroup->setFocus();
}

void TFKala_NE::NewSection()
{
    if (!LookupGroup->HasChoice()) {
        ShowMsg(kMsgChooseGroupFirst);
        LookupGroup->setFocus();
        return;
    }
    if (!mayDefine(UserAccess.F_GroupItem.Has(TI_Create)))
        return;
    TFGroupItem_NE dlg(this);
    dlg.FormType = ft_NewItem;
    // The editor's group is only the starting value. The section is created under the group left
    // in the entry dialog, while the reload below lists the sections of the editor's group.
    dlg.LookupGroup->SetKeyValue(LookupGroup->KeyValue());
    ui::CentreInWorkArea(&dlg);
    TRecord none;
    if (!dlg.Edit(none))
        return;
    const TPicture& p = dlg.Picture->Picture();
    if (CreateGoodsSection(dlg.LookupGroup->KeyValue().toString(), dlg.cxGIName->text(), p.bytes, p.kind, kWho).isEmpty())
        return;
    reloadSections();
    LookupItem->setFocus();
}

void TFKala_NE::NewProducer()
{
    if (!UserAccess.F_Sazandeh.Has(TI_Create)) {
        ShowRefusal(TRefusal::Operation);
        return;
    }
    TFSazandeh_NE dlg(this);
    ui::CentreInWorkArea(&dlg);
    TRecord rec;
    const bool ok = dlg.Edit(rec);
    bool made = false;
    if (ok)
        made = RunOperation(kNewSazandeh, rec, kWho).Ok();
    // The list is read again even after a cancelled or failed entry. Only a producer that was
    // really created moves the focus to the box.
    TryDatabase(kWho, {}, [this] {
        MsSazandeh.Refresh();
        LookupSazandeh->Reload();
    });
    if (made)
        LookupSazandeh->setFocus();
}

bool CreateUnitFromDialog(QWidget* owner, const QString& who)
{
    TRecord rec;
    if (!AskNewUnit(owner, rec))
        return false;
    // Built at the first call and not at program start, when kNewUnit might not be set up yet,
    // since the order in which source files initialise their globals is not fixed.
    static const TOperation op = editorNewUnit();
    if (!RunOperation(op, rec, who).Ok())
        return false;
    ShowMsg(kMsgUnitCreated);
    return true;
}

void TFKala_NE::NewUnit()
{
    if (!mayDefine(UserAccess.F_Unit.Has(TI_Create)))
        return;
    if (!CreateUnitFromDialog(this, kWho))
        return;
    // Both unit lists are read again, because either may now contain the new unit.
    TryDatabase(kWho, {}, [this] {
        MsUnit1.Refresh();
        LookupUnit1->Reload();
        MsUnit2.Refresh();
        LookupUnit2->Reload();
    });
    LookupUnit1->setFocus();
}

void TFKala_NE::ChooseProperty(int n)
{
    if (n < 1 || n > 5)
        return;
    TFKalaProperty list(this);
    // The number n runs from 1 to 5, while the enumeration and the CoProp array start at 0; n = 3
    // means value 2 and CoProp[2].
    list.KalaProperty_Type = TKalaPropertyType(n - 1);
    if (ui::ExecModal(list) != QDialog::Accepted)
        return;
    const int id = list.ChosenId();
    // Reloaded before the choice is set, so that a property added while the list was open can be
    // found. Without the shared data module the box has no source and the reload is skipped.
    if (CoProp[n - 1]->ListSource())
        CoProp[n - 1]->Reload();
    if (id >= 0)
        CoProp[n - 1]->SetKeyValue(id);
}

void TFKala_NE::NewWarehouse()
{
    if (!UserAccess.F_Anbar.Has(TI_Create)) {
        ShowRefusal(TRefusal::Operation);
        return;
    }
    const TWarehouseCreated made = CreateWarehouse(this);
    // Rebuilds the grid with each warehouse ticked, so ticks the user had removed come back.
    ReloadWarehouses(true);
    // The new row is found by its name, and after a cancelled creation the name is empty, so no
    // row matches.
    for (int r = 0; r < Grid2->rowCount(); ++r)
        if (!made.name.isEmpty() && Grid2->item(r, 1)->text() == made.name)
            Grid2->setCurrentCell(r, 1);
    Grid2->setFocus();
}

void TFKala_NE::EditWarehouse()
{
    if (!UserAccess.F_Anbar.Has(TI_Edit)) {
        ShowRefusal(TRefusal::Operation);
        ReloadWarehouses(true);
        return;
    }
    const int row = Grid2->currentRow();
    if (row >= 0)
        ChangeWarehouse(this, Grid2->item(row, 2)->text());
    ReloadWarehouses(true);
    Grid2->setFocus();
}

void TFKala_NE::DeleteWarehouse()
{
    if (!UserAccess.F_Anbar.Has(TI_Delete)) {
        ShowRefusal(TRefusal::Operation);
        return;
    }
    const int row = Grid2->currentRow();
    // The leading :: reaches the free function; inside the class the bare name would mean this
    // method. It gets the code from column 2 of the current row.
    if (row >= 0)
        ::DeleteWarehouse(this, Grid2->item(row, 2)->text());
    ReloadWarehouses(true);
    Grid2->setFocus();
}

// ---- loading a change

bool TFKala_NE::LoadGoods(const QString& code)
{
    // All reading is done first, into these locals, and the widgets are filled afterwards. A
    // failed query or a missing item therefore returns false with the dialog still untouched.
    TRecord row;
    bool found = false;
    double havaleh = 0, resid = 0;
    bool anyStockRow = false, anyStock = false;
    TRecord link;
    bool hasLink = false;
    QStringList rows;
    QByteArray pic;
    QString picKind;
    if (!TryDatabase(kWho, {}, [&] {
            db::Query q(&company());
            // The left join keeps goods without a web row; their picture and its kind are then
            // null.
            q.SetSQL(QStringLiteral("SELECT k.*, w.K_Pic AS Web_Pic, w.K__PicImgType FROM dbo.KalaId k "
                                    "LEFT JOIN dbo.Kala_WebProp w ON w.K_Code = k.K_Code WHERE k.K_Code = :K_Code"));
            BindParams(q, {{"K_Code", code.trimmed()}});
            q.Open();
            found = !q.IsEmpty();
            // Leaves the lambda alone. The test of found after the block is what ends the method.
            if (!found)
                return;
            row = TRecord::FromRow(q);
            pic = q.FieldByName(u"Web_Pic").Value().toByteArray();
            picKind = q.FieldByName(u"K__PicImgType").AsString();
            db::StoredProc m(&company());
            m.SetStoredProcName(QStringLiteral("GoodsItemState"));
            BindParams(m, {{"K_Code", code.trimmed()}});
            m.Open();
            havaleh = m.FieldByName(u"Dispatched").AsFloat();
            resid = m.FieldByName(u"Received").AsFloat();
            anyStockRow = m.FieldByName(u"Held").AsBoolean();
            anyStock = m.FieldByName(u"HasStock").AsBoolean();
            // The warehouses' codes as the array's text: "{101,102}".
            const QString inv = m.FieldByName(u"Warehouses").AsString();
            // Without the braces "{101,102}" gives 101 and 102. For "{}" the middle is empty and
            // the list has no codes, so each warehouse ends up without a tick below.
            for (const QString& a : inv.mid(1, inv.size() - 2).split(u',', Qt::SkipEmptyParts))
                rows << a.trimmed();
            db::StoredProc b(&company());
            b.SetStoredProcName(QStringLiteral("GoodsAgreementLink"));
            BindParams(b, {{"K_Code", code.trimmed()}});
            b.Open();
            hasLink = !b.IsEmpty();
            if (hasLink)
                link = TRecord::FromRow(b);
        }))
        return false;
    if (!found)
        return false;
    const QString gi = row.Text(u"K_GI").trimmed();
    // The first two characters of K_GI are the group: "12004" belongs to group 12. The sections
    // have to be reloaded for that group before the full key can be selected.
    LookupGroup->SetKeyValue(gi.left(2));
    reloadSections();
    LookupItem->SetKeyValue(gi);
    cxKalaCode->setText(row.Text(u"K_Code"));
    // Raised before the text is set, because the box was made for 50 characters and would cut a
    // longer stored name.
    cxKalaName->setMaxLength(100);
    cxKalaName->setText(row.Text(u"K_Name1"));
    CxKalaName2->setText(row.Text(u"K_Name2"));
    cxBarCode->setText(row.Text(u"Barcode"));
    OldBarCode = row.Text(u"Barcode");
    LookupUnit1->SetKeyValue(row.Value(u"U_Code1"));
    if (row.Value(u"U_Code2").isNull())
        LookupUnit2->setCurrentIndex(-1);
    else
        LookupUnit2->SetKeyValue(row.Value(u"U_Code2"));
    cxCurrencyEdit1->setValue(row.Value(u"K_NuInBox").toDouble());
    CxKalaCodeFani->setText(row.Text(u"K_CodeFani"));
    CxKalaCodeUser->setText(row.Text(u"K_CodeUser"));
    CxKalaPorsant->setValue(row.Value(u"Karmozd_Per").toDouble());
    const auto flag = [&](ui::RadioGroup* g, const char* column) { g->SetItemIndex(row.Value(QString::fromLatin1(column)).toBool() ? 0 : 1); };
    flag(PointFlagGroup, "Point_Flag");
    flag(CtrlMojodiGroup, "CtrMojodi");
    flag(ExpGroup, "Exp_Flag");
    flag(ModelGroup, "Model_Flag");
    flag(SerialGroup, "Serial_flag");
    // Only the dormant case is set, since the group already starts on active.
    if (!row.Value(u"Active").toBool())
        KalaIsActiveGroup->SetItemIndex(0);
    if (row.Value(u"M_Code").isNull())
        LookupSazandeh->setCurrentIndex(-1);
    else
        LookupSazandeh->SetKeyValue(row.Text(u"M_Code").trimmed());
    if (pic.isEmpty())
        ClearPicture();
    else
        SetPicture(pic, picKind);
    // The code identifies the row to be saved, and the group and section are part of it, so none
    // of them can change for an existing item.
    cxKalaCode->setEnabled(false);
    LookupGroup->setEnabled(false);
    LookupItem->setEnabled(false);
    B_NewGroup->hide();
    B_NewItem->hide();
    cxKalaDesc->setText(row.Text(u"K_Desc"));
    printNameStep_ = 0;
    Cx_Note->setPlainText(row.Text(u"K_Note"));
    const bool outside = row.Text(u"K_ProviderKind").trimmed() == u"E";
    if (outside) {
        Rz_PKind->SetItemIndex(1);
        // Called directly because it resets the supplier side and the tax values. The supplier,
        // the kind and the stored rates are therefore filled in after it.
        SupplySourceChanged();
        LookUp_BExh->SetKeyValue(row.Value(u"K_ProviderCode"));
        R_Kind->SetItemIndex(0);
    } else {
        Rz_PKind->SetItemIndex(0);
        SupplySourceChanged();
        // SupplySourceChanged has just closed the service kind; it is opened again so that a
        // stored SE can be selected. A kind that is not in the group falls back to the first
        // entry.
        R_Kind->Button(3)->setEnabled(true);
        if (!R_Kind->SetValue(row.Text(u"K_Type").trimmed()))
            R_Kind->SetItemIndex(0);
    }
    K_PriceFo2->SetValue(Currency::FromString(row.Text(u"P_Fo2").isEmpty() ? QStringLiteral("0") : row.Text(u"P_Fo2")));
    K_PriceFo3->SetValue(Currency::FromString(row.Text(u"P_Fo3").isEmpty() ? QStringLiteral("0") : row.Text(u"P_Fo3")));
    K_PriceFo4->SetValue(Currency::FromString(row.Text(u"P_Fo4").isEmpty() ? QStringLiteral("0") : row.Text(u"P_Fo4")));
    K_PriceFo5->SetValue(Currency::FromString(row.Text(u"P_Fo5").isEmpty() ? QStringLiteral("0") : row.Text(u"P_Fo5")));
    for (int i = 0; i < 5; ++i) {
        const QVariant v = row.Value(QStringLiteral("K_PropID%1").arg(i + 1));
        if (v.isNull())
            CoProp[i]->setCurrentIndex(-1);
        else
            CoProp[i]->SetKeyValue(v);
    }
    Rz_KalaClass->SetItemIndex(row.Text(u"K_Class").trimmed() == u"P" ? 0 : 1);
    Cx_TaxCode->setText(row.Text(u"K_TaxCode"));
    Cx_TaxName->setText(row.Text(u"K_TaxName"));
    // Without tax nothing needs setting, because SupplySourceChanged has already removed the tick
    // and set both rates to 0.
    if (row.Value(u"HasTax").toBool()) {
        Ch_KalaHasTax->setChecked(true);
        Ed_DutyRate->setValue(row.Value(u"DutyRate").toDouble());
        Ed_TaxRate->setValue(row.Value(u"TaxRate").toDouble());
    }
    CxThickness->setValue(row.Value(u"K_Thickness").toDouble());
    CxHasDimension->setChecked(row.Value(u"K_HasDimension").toInt() != 0);
    Cx_SalePeriod->setValue(row.Value(u"K_SalePeriod").toInt());
    Ch_WebView->setChecked(row.Value(u"K_WebView").toBool());
    Cx_KWeight->setValue(row.Value(u"K_Weight").toDouble());
    const auto priceOf = [&](const char* column) {
        const QString t = row.Text(QString::fromLatin1(column));
        return t.isEmpty() ? Currency() : Currency::FromString(t);
    };
    K_PriceKh->SetValue(priceOf("K_PrKH"));
    K_PriceRavudu->SetValue(priceOf("K_PrRe"));
    K_PriceFo->SetValue(priceOf("K_PrFo"));

    // The locks of a change.
    if (havaleh != 0 || resid != 0) {
        SerialGroup->setEnabled(false);
        ExpGroup->setEnabled(false);
        ModelGroup->setEnabled(false);
        LookupSazandeh->setEnabled(false);
    }
    if (!outside && Rz_PKind->isEnabled() && anyStockRow)
        Rz_PKind->setEnabled(false);
    if (outside && Rz_PKind->isEnabled() && hasLink) {
        const int exh = link.Value(u"ExhId").toInt();
        const QVariant exhCode = MsExh.Lookup(u"ExhRID", {exh}, u"ExhCode");
        if (!exhCode.isNull())
            LookUp_BExh->SetKeyValue(exhCode);
        // Needs the supplier set above, since AgreementTicked takes the tick back without one.
        // That handler also enables the agreement box.
        RzCheckBox1->setChecked(true);
        TryDatabase(kWho, {}, [&] {
            MsAgree.Close();
            BindParams(MsAgree, {{"ExhRID", qint64(exh)}});
            MsAgree.Open();
        });
        extlBoothAgree->Reload();
        extlBoothAgree->SetKeyValue(link.Value(u"BoAg_Id"));
        // The order matters here: AgreementChosen sets the value to 0, and a change of the kind
        // below does the same and sets the decimals. The stored share can therefore go in only
        // after both.
        AgreementChosen();
        const int k = Cx_BoothKalaValueKind->findData(link.Text(u"K_ShareKind").trimmed());
        Cx_BoothKalaValueKind->setCurrentIndex(k);
        Cx_BoothKalaPrice->SetValue(Currency::FromString(link.Text(u"K_Share")));
        Rz_PKind->setEnabled(false);
        LookUp_BExh->setEnabled(false);
    }
    // An active item with stock cannot be made dormant. One that is already dormant may be made
    // active again, with stock or without.
    KalaIsActiveGroup->setEnabled(!anyStock || KalaIsActiveGroup->ItemIndex() == 0);
    // The rows are rebuilt with all ticks, and those that do not hold the item lose theirs. The
    // grid is then locked, as the change record does not carry the warehouses.
    ReloadWarehouses(true);
    for (int r = 0; r < Grid2->rowCount(); ++r)
        if (!rows.contains(Grid2->item(r, 2)->text()))
            Grid2->item(r, 0)->setCheckState(Qt::Unchecked);
    Grid2->setEnabled(false);
    B_AnbarNew->setEnabled(false);
    B_AnbarEdit->setEnabled(false);
    B_AnbarDel->setEnabled(false);
    return true;
}

// ---- keys

void TFKala_NE::keyPressEvent(QKeyEvent* e)
{
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    // Ctrl with 1 to 5 brings up a page and, except for page 3, puts the focus in its first box.
    // Page 6 has no key. The event stops here even when page 3 is not visible.
    if (ctrl && e->key() >= Qt::Key_1 && e->key() <= Qt::Key_5) {
        switch (e->key()) {
        case Qt::Key_1: cxPageControl1->setCurrentWidget(Tab1); K_PriceKh->setFocus(); break;
        case Qt::Key_2: cxPageControl1->setCurrentWidget(Tab2); PointFlagGroup->setFocus(); break;
        case Qt::Key_3:
            if (cxPageControl1->isTabVisible(2))
                cxPageControl1->setCurrentWidget(Tab3);
            break;
        case Qt::Key_4: cxPageControl1->setCurrentWidget(Tab4); CxKalaName2->setFocus(); break;
        default: cxPageControl1->setCurrentWidget(Tab5); K_PriceFo3->setFocus(); break;
        }
        return;
    }
    TEditDialog::keyPressEvent(e);
}

bool TFKala_NE::eventFilter(QObject* o, QEvent* e)
{
    // Handles three groups of keys in turn: F2, then the arrows, then Enter. A result of true
    // swallows the key, so the box itself does not see it; a key that no branch takes goes to the
    // base class.
    if (e->type() != QEvent::KeyPress)
        return TEditDialog::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    const auto to = [](QWidget* w) {
        w->setFocus();
        return true;
    };
    if (k->key() == Qt::Key_F2) {
        if (o == LookupGroup) { NewGroup(); return true; }
        if (o == LookupItem) { NewSection(); return true; }
        if (o == LookupSazandeh) { NewProducer(); return true; }
        if (o == LookupUnit1) { NewUnit(); return true; }
        for (int i = 0; i < 5; ++i)
            if (o == CoProp[i]) { ChooseProperty(i + 1); return true; }
        if (o == CxKalaCodeUser) { MakeBarcode(); return true; }
        // In the barcode box F2 only moves to the button that makes the barcode; in the user code
        // box it makes one at once.
        if (o == cxBarCode) return to(dxButton3);
        if (o == cxKalaName) { SuggestName(); return true; }
    }
    if (o == cxKalaName && k->key() == Qt::Key_Up && LookupSazandeh->isEnabled())
        return to(LookupSazandeh);
    if (k->key() == Qt::Key_Down) {
        // Down walks the prices and the rates as Enter does; from the consumer price to the tax choice.
        if (o == K_PriceKh) return to(K_PriceFo);
        if (o == K_PriceFo) return to(K_PriceRavudu);
        if (o == K_PriceRavudu) return to(K_PriceFo2);
        if (o == K_PriceFo2)
            return to(Ch_KalaHasTax->isEnabled() ? static_cast<QWidget*>(Ch_KalaHasTax) : B_Ok);
        if (o == Ed_TaxRate) return to(Ed_DutyRate);
        if (o == Ed_DutyRate) return to(B_Ok);
    }
    if (!enter)
        return TEditDialog::eventFilter(o, e);
    // With nothing chosen yet, Enter is not taken here and goes on to the base class.
    if (o == LookupGroup && LookupGroup->HasChoice())
        return to(LookupItem);
    if (o == LookupItem && LookupItem->HasChoice())
        return to(cxKalaName);
    if (o == cxKalaCode)
        return to(LookupSazandeh->isVisible() ? static_cast<QWidget*>(LookupSazandeh) : cxKalaName);
    if (o == cxKalaName)
        return cxKalaName->text().trimmed().isEmpty() ? true : to(LookupUnit1);
    if (o == LookupUnit1)
        return to(LookupUnit2->isEnabled() && P_Unit2->isVisible() ? static_cast<QWidget*>(LookupUnit2) : CxKalaCodeUser);
    if (o == LookupUnit2)
        return to(cxCurrencyEdit1);
    if (o == cxCurrencyEdit1 || o == cxBarCode || o == cxKalaDesc)
        return to(CxKalaCodeUser);
    if (o == CxKalaCodeUser) {
        cxPageControl1->setCurrentWidget(Tab1);
        return to(K_PriceKh);
    }
    if (o == K_PriceKh) return to(K_PriceFo);
    if (o == K_PriceFo) return to(K_PriceRavudu);
    if (o == K_PriceRavudu) return to(K_PriceFo2);
    if (o == K_PriceFo2 || o == Ed_DutyRate || o == K_PriceFo5) return to(B_Ok);
    if (o == Ed_TaxRate) return to(Ed_DutyRate);
    if (o == K_PriceFo3) return to(K_PriceFo4);
    if (o == K_PriceFo4) return to(K_PriceFo5);
    if (o == Cx_SalePeriod) {
        Confirm();
        return true;
    }
    if (o == CxKalaName2) return to(cxBarCode);
    if (o == Cx_Note) return to(Cx_KWeight->isVisibleTo(Tab4) && Cx_KWeight->isEnabled() ? static_cast<QWidget*>(Cx_KWeight) : B_Ok);
    if (o == CxThickness) return to(CxHasDimension);
    if (o == CxHasDimension) return to(cxKalaName);
    if (o == Cx_TaxName) return to(Cx_TaxCode);
    if (o == CxKalaCodeFani) return to(Cx_Note);
    if (o == Cx_TaxCode) return to(B_Ok);
    // Enter goes to the first visible property that has no value yet and skips those already
    // filled. When none is left, it goes to the name if that is empty, otherwise to the user code.
    if (o == LookupSazandeh) {
        for (int i = 0; i < 5; ++i)
            if (P_Props->isVisible() && CoProp[i]->isVisible() && !CoProp[i]->HasChoice())
                return to(CoProp[i]);
        return to(cxKalaName->text().trimmed().isEmpty() ? static_cast<QWidget*>(cxKalaName) : CxKalaCodeUser);
    }
    for (int i = 0; i < 5; ++i)
        if (o == CoProp[i]) {
            // Looks only at the properties after this one. From the second, with the third filled
            // and the fourth empty, Enter goes to the fourth; after the last one it goes to the
            // thickness or, where that is hidden, to the name.
            for (int j = i + 1; j < 5; ++j)
                if (CoProp[j]->isVisible() && !CoProp[j]->HasChoice())
                    return to(CoProp[j]);
            return to(P_Thickness->isVisible() ? static_cast<QWidget*>(CxThickness) : cxKalaName);
        }
    return TEditDialog::eventFilter(o, e);
}

void TFKala_NE::showEvent(QShowEvent* e)
{
    TEditDialog::showEvent(e);
    if (LookupGroup->isEnabled() && !LookupGroup->HasChoice())
        LookupGroup->setFocus();
    else if (LookupItem->isEnabled() && !LookupItem->HasChoice())
        LookupItem->setFocus();
    else {
        // Group and section may have been preset by NewGoods without a choice by the user, in
        // which case no code has been made yet. In a change the code is already filled in and
        // MakeKalaCode is not called.
        if (QString(cxKalaCode->text()).remove(u'-').remove(u'_').trimmed().isEmpty())
            MakeKalaCode();
        if (FormKind == Fkala_New && LookupSazandeh->isEnabled() && !LookupSazandeh->HasChoice())
            LookupSazandeh->setFocus();
        else if (P_Props->isVisible() && CoProp[0]->isEnabled() && CoProp[0]->isVisible())
            CoProp[0]->setFocus();
        else
            cxKalaName->setFocus();
    }
    // Taken once, after the code above has been made, so that preset values do not count as
    // changes for the question on Escape. NewGoods shows the same dialog again after a failed
    // save; the first state is kept then, and what the user typed still counts as changed.
    if (!stateTaken_) {
        shownState_ = ui::InputState(this);
        stateTaken_ = true;
    }
}

// ---- the calls of the management screen

int KalaEditorWidth()
{
    // A missing width counts as 1000. Above 800 the editor is 100 narrower than the form: 1280
    // gives 1180, the default gives 900, and 800 stays 800.
    const int w = Installation().StdFormWidth > 0 ? Installation().StdFormWidth : 1000;
    return w <= 800 ? w : w - 100;
}

namespace {

void prepare(TFKala_NE& dlg)
{
    const int w = KalaEditorWidth();
    dlg.setMinimumWidth(w);
    dlg.resize(w, dlg.height());
    ui::CentreInWorkArea(&dlg);
}

} // namespace

// Returns the codes that were created: all those saved in continuous creation, otherwise one, or
// none when the dialog is cancelled. The openingStock function is used in the single creation
// alone.
QStringList NewGoods(QWidget* owner, bool continuous, const QString& group, const QString& section,
                     const std::function<void(const QString&)>& openingStock)
{
    TFKala_NE dlg(owner, {Fkala_New, continuous});
    prepare(dlg);
    dlg.OldBarCode.clear();
    dlg.CreateKalaContinuous = continuous;
    dlg.FormKind = Fkala_New;
    dlg.FormInit();
    // Selects the group, then reads its sections, then selects the section; the section's key can
    // be found only in the list of its own group. An unknown group changes nothing.
    const auto preset = [&dlg](const QString& g, const QString& s) {
        if (!g.isEmpty() && dlg.LookupGroup->SetKeyValue(g)) {
            TryDatabase(kWho, {}, [&] {
                dlg.MsItem.Close();
                lookups::GoodsSections(dlg.MsItem, g);
                dlg.MsItem.Open();
                dlg.LookupItem->Reload();
            });
            if (!s.isEmpty())
                dlg.LookupItem->SetKeyValue(s);
        }
    };
    preset(group, section);
    // Validate has already saved each item and collected its code, so it makes no difference here
    // how the dialog was closed.
    if (continuous) {
        ui::ExecModal(dlg);
        return dlg.SavedCodes;
    }
    for (;;) {
        if (ui::ExecModal(dlg) != QDialog::Accepted)
            return {};
        // On failure the loop shows the same dialog again, so the user can correct the entry
        // without typing it anew.
        if (saveNew(dlg, openingStock))
            return {dlg.cxKalaCode->text().trimmed()};
        // Again, with every value, and the group and section of the code: GG-SSS-NNNNNNNN.
        const QString code = dlg.cxKalaCode->text().trimmed();
        // For "12-004-00000031" the group is "12" and the section "12" plus "004", which is
        // "12004". This puts the lists back in line with the code in the box.
        preset(code.left(2), code.left(2) + code.mid(3, 3));
    }
}

QVariantMap TFKala_NE::kalaRecord() const
{
    const TRecord r = FormKind == FKala_Edit ? EditKalaRecord() : NewKalaRecord();
    QVariantMap m;
    for (const QString& n : r.Names())
        m.insert(n, r.Value(n));
    // The change record has no picture, so it is added here for both kinds of entry.
    if (!picture_.IsEmpty()) {
        m.insert(QStringLiteral("K_Pic"), picture_.bytes);
        m.insert(QStringLiteral("ImgType"), picture_.kind);
    }
    return m;
}

void TFKala_NE::setKalaRecord(const QVariantMap& row)
{
    // Only the code is taken from the given row. LoadGoods reads the rest from the database, and
    // outside a change the call does nothing.
    const QString code = row.value(QStringLiteral("K_Code")).toString().trimmed();
    if (FormKind == FKala_Edit && !code.isEmpty())
        LoadGoods(code);
}

bool EditGoods(QWidget* owner, const QString& kCode)
{
    if (kCode.trimmed().isEmpty())
        return false;
    TFKala_NE dlg(owner, {FKala_Edit, false});
    prepare(dlg);
    dlg.FormKind = FKala_Edit;
    dlg.FormInit();
    if (!dlg.LoadGoods(kCode))
        return false;
    if (ui::ExecModal(dlg) != QDialog::Accepted)
        return false;
    const QString code = dlg.cxKalaCode->text().trimmed();
    // Starts as false, so a failed query is treated like an item that is gone and nothing is
    // written. The item is looked up again because it may have been deleted while the dialog was
    // open.
    bool still = false;
    TryDatabase(kWho, {}, [&] {
        still = FunctionValue(company(), QStringLiteral("GoodsItemExists"), {{"K_Code", code}}).toBool();
    });
    if (!still) {
        ShowMsg(QStringLiteral("کد کالاي انتخاب شده صحيح نيست\r\n لطفا") + u'"'
                + QStringLiteral(" کالاي مورد نظر  را با 2 با کليک بر روي آن انتخاب نماييد"));
        return false;
    }
    // A picture the database cannot keep is refused before anything is written.
    const TPicture& pic = dlg.Picture();
    if (!pic.IsEmpty() && PictureKind(pic.bytes).isEmpty()) {
        ShowMsg(kMsgPictureSaveKind);
        return false;
    }
    int exhId = 0, agreement = 0;
    QString kind, share;
    // With replace set, the old row of this agreement is removed first. An unchanged agreement
    // therefore does not get a second row each time the item is changed.
    if (dlg.AgreementLink(exhId, agreement, kind, share))
        LinkGoodsToAgreement(code, exhId, agreement, kind, share, true);
    // The picture goes in through the step handed to ChangeGoods, and it is passed even when it is
    // empty, as after the user cleared it. The message on success depends on that step.
    const TOpResult r = ChangeGoods(dlg.EditKalaRecord(), kWho, [&] {
        if (StoreGoodsPicture(code, pic.bytes, kWho))
            ShowMsg(QStringLiteral("اصلاح شما انجام شد"));
    });
    return r.Ok();
}

void RegisterGoodsEditor()
{
    // One dialog class serves three screen names, which differ in the form kind and in whether
    // creation is continuous.
    RegisterScreen<TFKala_NE, TKalaOpen>(QStringLiteral("TFKala_NE"),
                                         {{"GoodsNew", {Fkala_New, false}},
                                          {"GoodsNewContinuous", {Fkala_New, true}},
                                          {"GoodsEdit", {FKala_Edit, false}}});
}
