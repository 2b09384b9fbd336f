/*
 * Shows a stored document of one of three kinds by its number, and corrects, voids, redates,
 * annotates or prints it. LoadNumber fills MsHeader, MsLines and the ids FID and idFz_; commands
 * on the document give up while idFz_ is 0. StartCorrection makes a temporary copy, whose id is
 * TmpFzID, and turns MsLines from the stored lines to the copy's. Line edits then go to the copy
 * and call changed(), which opens Save, and SaveCorrection hands the copy to the correction
 * procedure and closes the window.
 */
#include "warehouse/documents/UEditFz.h"

#include "core/FiscalYear.h"
#include "core/GeneralUnit.h"
#include "core/UAccess.h"
#include "core/UActivity.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UDocumentIssue.h"
#include "core/UFormRegistry.h"
#include "core/UGlobals.h"
#include "core/UMasterLookups.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/UScreenOpener.h"
#include "core/USolarDate.h"
#include "core/UTextUtils.h"
#include "core/UYearRule.h"
#include "goods/search/USearchKala.h"
#include "ledger/UFindCode.h"
#include "ledger/UReviewActionsSanad.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/StoredProc.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Modal.h"
#include "documents/UDocumentPieces.h"
#include "warehouse/documents/UEditGhabzAnbar.h"
#include "warehouse/documents/UFzKinds.h"
#include "warehouse/documents/UGhabzLineDraft.h"
#include "documents/UGoodsLineEntry.h"
#include "warehouse/documents/ULessMojodi.h"
#include "warehouse/variants/USeletedKala_Detail.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Serves as the window's name for the error log and also as its object name, under which LinesGrid
// keeps the grid layout, so another text here means another layout key.
const QString kWho = QStringLiteral("FEditFz");
const QString kMsgFzAskVoid = QStringLiteral("آيا مطمئن به ابطال فاکتور هزينه هستيد؟");
const QString kMsgFzVoided = QStringLiteral("فاکتور مورد نظر به درستي حذف شد");
const QString kMsgFzVoidFailed = QStringLiteral("بروز خطا در هنگام حذف فاکتور");
const QString kMsgFzAskDate = QStringLiteral(
    "با اصلاح تاريخ فاکتور،ترتيب کاردکس کالا و ارزش گذاري قيمت کالا نيز تغيير مي يابد.\rآيا مايل به ادامه کار هستيد؟");
const QString kMsgFzDateBeforeYear = QStringLiteral("تاريخ فاکتور نميتوان قبل از تاريخ شروع سال مالي باشد");
const QString kMsgFzDateAfterYear = QStringLiteral("تاريخ فاکتور نميتوان بزرگتر از تاريخ پايان سال مالي باشد");
const QString kMsgFzDateChanged = QStringLiteral("اصلاح تاريخ فاکتور بدرستي انجام شد.");
const QString kMsgFzPrintNoNumber = QStringLiteral("لطفا\" شماره فاکتور هزينه شدن کالا را وارد نماييد");

// The document of the kind and number, with its voucher's number and its dispatch note's
// count and names.
const char* const kHeader =
    "SELECT f.Id_FZ, f.NuFZ, coalesce((SELECT v.M_Num FROM dbo.HeadS v WHERE v.A_Num = f.S_A_Num ORDER BY v.M_Num "
    "LIMIT 1), 0) AS M_Num, f.IdLinkNumber, f.Fz_Kind, f.Acc_Hazineh, f.SumPrice, f.FZ_ShDate, f.Nu_Havaleh, f.Note, "
    "f.ExC_Code, g.Id_Ghabz, g.Items, g.SenderName, g.ReceiverName "
    "FROM dbo.H_FZ f LEFT JOIN dbo.H_Ghabz g ON g.NuGhabz = f.Nu_Havaleh "
    "WHERE f.Fz_Kind = :Kind_Fz AND f.NuFZ = :NuFz";
// The aliases KalaRowID and Price_Vahed are repeated in kTmpLines, and both queries take the
// parameter Id, so the same grid columns and the same reading code serve the stored lines and the
// copy. The unit and the warehouse are left joins: a line without them is still listed.
const char* const kLines =
    "SELECT d.RowID AS KalaRowID, d.A_Code, d.K_Code, d.K_Qty1, d.K_Qty2, d.R_Unit1_2, d.Price_Vahed, d.Sum_Price, "
    "d.K_Height, d.K_Width, d.K_Num, k.K_Name1, k.CtrMojodi, k.K_Thickness, u.Name AS U_Name, a.A_Name, "
    "'طرح | انقضا | سريال'::text AS KalaDetail "
    "FROM dbo.D_FZ d JOIN dbo.KalaId k ON k.K_Code = d.K_Code LEFT JOIN dbo.Unit1 u ON u.U_Code1 = k.U_Code1 "
    "LEFT JOIN dbo.AnbarID a ON a.A_Code = d.A_Code WHERE d.Id_FZ = :Id ORDER BY d.RowID";

// The correction's temporary copy as the grid shows it.
const char* const kTmpLines =
    "SELECT d.RowID AS KalaRowID, d.A_Code, d.K_Code, d.K_Qty1, d.K_Qty2, d.Price AS Price_Vahed, "
    "d.Sum_Price, d.K_Height, d.K_Width, d.K_Num, k.K_Name1, d.CtrMojodi, k.K_Thickness, u.Name AS U_Name, a.A_Name, "
    "'طرح | انقضا | سريال'::text AS KalaDetail "
    "FROM dbo.TmpDFactor d JOIN dbo.KalaId k ON k.K_Code = d.K_Code LEFT JOIN dbo.Unit1 u ON u.U_Code1 = k.U_Code1 "
    "JOIN dbo.AnbarID a ON a.A_Code = d.A_Code WHERE d.Id = :Id ORDER BY d.RowID";
const QString kMsgFzCorrectionFailed = QStringLiteral("خطا در هنگام صدور مجدد فاکتور");
const QString kMsgFzSaveNoNumber = QStringLiteral("لطفا\" شماره فاکتور انتقال کالا را وارد نماييد");
const QString kMsgFzNoAccountRight = QStringLiteral("شما دسترسي تغيير طرف هزينه را نداريد.");
const QString kMsgFzCorrectFirst = QStringLiteral("ابتدا بايد دکمه اصلاح فاکتور را انتخاب نمائيد.");
const QString kMsgFzAskAccount = QStringLiteral("آيا ميخواهيد طرف مقابل را تغيير دهيد؟");

TOperation correctionOperation(const TFzKind& k)
{
    // One message template serves two refusals: code -4 names the kind's own account word, code
    // -11 the fixed profit and loss summary account.
    const QString account = QString(kMsgAccountNotSet).replace(QStringLiteral("%s"), k.accountWord);
    const QString summary = QString(kMsgAccountNotSet).replace(QStringLiteral("%s"), QStringLiteral("خلاصه سود و زيان"));
    // Only the voucher number (above 0) is a correction made; any other code fails.
    return StoredDocumentWrite(TOperation{
        .procedure = QStringLiteral("Correction_F_FZ;1"),
        .args = {"TmpId", "NuFz", "Nu_Sanad", "Nu_Havaleh", "Acc_Haz_Factor", OrNull("ExpenseCenter"),
                 Const("Kind_Fz", k.dbKind)},
        .outcomes =
            {{-1, "شماره فاکتور اصلاحي اشتباه است و قبلا\" فاکتوري با اين شماره ثبت نشده است"},
             {-2, "سند حاوي فاکتور صادر شده است. شما قادر به اصلاح فاکتور نيستيد"},
             {-3, "هيچ مقداري براي صدور وجود ندارد\r در صورت تمايل به حذف تمام اقلام لطفا\" از کليد ابطال استفاده نماييد"},
             {-4, account},
             {-7, "رنگ ، طرح و يا موجودي کالاهاي انتخاب شده براي فاکتور همخواني ندارند"},
             {-10, kMsgFzCorrectionFailed},
             {-11, summary},
             {-12, kMsgFzShortStock},
             {-13, "با اصلاح اين فاکتور موجودي بعضي از طرح ها منفي ميشوند. شما قادر به اصلاح اين فاکتور نمي باشيد"},
             {-14, "با اصلاح اين فاکتور موجودي بعضي از رنگ ها منفي ميشوند. شما قادر به اصلاح اين فاکتور نمي باشيد"},
             {-15, "کالايي در فاکتور وجود دارد که مقدار يا مبلغ آن تعيين نشده است!\rبراي صدور فاکتور تمامي کالاها بايد داراي "
                   "مقدار و مبلغ بزرگتر از صفر باشند"},
             {-17, "با اصلاح اين فاکتور موجودي بعضي از تاريخهاي انقضا منفي ميشوند. شما قادر به اصلاح اين فاکتور نمي باشيد"},
             {-18, "در کالاهاي انتخاب شده جهت فروش تعداد کالا با تعداد تاريخ انقضاهاي انتخاب شده برابري ندارند"},
             {-21, "با اصلاح اين فاکتور موجودي بعضي از سريال ها منفي ميشوند. شما قادر به اصلاح اين فاکتور نمي باشيد"},
             {-22, "در کالاهاي انتخاب شده جهت فروش تعداد کالا با تعداد سريال هاي انتخاب شده برابري ندارند"}},
        .activity = {AcKindEdit, k.activity, QStringLiteral("NuFz")},
    }, kMsgFzCorrectionFailed, kMsgIssueDatabaseError);
}

// Entry 0 is built from FzKind(1), entry 1 from FzKind(2) and entry 2 from FzKind(3). The three
// operation tables are filled during static initialization, in the order they are defined, so the
// message constants they use have to stay above them in this file.
const TOperation kCorrection[3] = {correctionOperation(FzKind(1)), correctionOperation(FzKind(2)),
                                   correctionOperation(FzKind(3))};

// These codes also have their texts in correctionOperation's outcomes. A new shortage code needs
// both entries: an unlisted code counts as a failure, and SaveCorrection returns on a failure
// before it consults this list.
const QList<TShortageCode> kShortage = {{-12, TLessMojodiKind::LK_OnCorrection}, {-13, TLessMojodiKind::LM_OnCorrection},
                                         {-14, TLessMojodiKind::LC_OnCorrection}, {-17, TLessMojodiKind::LE_OnCorrection},
                                         {-21, TLessMojodiKind::LS_OnCorrection}};

// A database error as the document's own writes tell it.
QString fzErrorText(const db::Error& e)
{
    return kMsgIssueDatabaseError + QStringLiteral("\r") + e.SqlState() + QStringLiteral("\r") + e.Message();
}

// The copy a correction starts from; its status is the temporary document's id.
TOperation copyOperation(const TFzKind& k)
{
    // The kind is fixed by Const, so the caller's record carries only NuFZ. Database errors are
    // worded by fzErrorText, the same text ChangeDate shows, and not through StoredDocumentWrite
    // as for the correction and the void.
    return TOperation{
        .procedure = QStringLiteral("Create_View_FZ;1"),
        .args = {"NuFZ", Const("Kind_Fz", k.dbKind)},
        .outcomes = {{-2, k.word + QStringLiteral("ي مورد نظر فاقد اطلاعات است")}, {-1, k.wrongNumber}},
        .failure = QStringLiteral("خطا در هنگام ايجاد نمايش ") + k.word,
        .errorMessage = fzErrorText,
    };
}

const TOperation kCopy[3] = {copyOperation(FzKind(1)), copyOperation(FzKind(2)), copyOperation(FzKind(3))};

TOperation voidOperation(const TFzKind& k)
{
    // Only 1 voids; any other code leaves the document and says so.
    return StoredDocumentWrite(TOperation{
        .procedure = QStringLiteral("Del_F_Fz;1"),
        .args = {"NuFz", Const("Kind_Fz", k.dbKind)},
        .outcomes = {{1, kMsgFzVoided},
                     {-1, k.wrongNumberVoid},
                     {-2, "سند حاوي فاکتور مورد نظر صادر شده است و شما نمي توانيد فاکتور را ابطال نماييد"},
                     {-5, kMsgFzVoidFailed}},
        .activity = {AcKindDelete, k.activity, QStringLiteral("NuFz")},
    }, kMsgFzVoidFailed, kMsgIssueDatabaseError);
}

const TOperation kVoid[3] = {voidOperation(FzKind(1)), voidOperation(FzKind(2)), voidOperation(FzKind(3))};

} // namespace

// The enum value is the array index, so Type_EditFz has to keep to 0, 1 and 2 in the order of the
// tables: value 1 gives kVoid[1], built from FzKind(2).
const TOperation& TFEditFz::VoidOperation(Type_EditFz kind) { return kVoid[int(kind)]; }
const TOperation& TFEditFz::CorrectionOperation(Type_EditFz kind) { return kCorrection[int(kind)]; }

const TFzKind& TFEditFz::KindInfo() const { return FzKindOf(Kind); }

TFEditFz::TFEditFz(QWidget* owner, const TFzViewOpen& open) : TCorrectionWindow(owner, kWho), Kind(open.Edit_Fz_Kind)
{
    // Must come before buildScreen, because LinesGrid reads objectName() when it names the grid's
    // saved layout.
    setObjectName(kWho);
    HelpContext = 1516;
    // MsLines is not in this list because TDocumentWindow's constructor has already connected it.
    for (db::Query* q : {&MsHeader, &MsCentres})
        q->SetConnection(&FDM1->MSConnection1);
    MsHeader.SetSQL(QString::fromUtf8(kHeader));
    MsLines.SetSQL(QString::fromUtf8(kLines));
    lookups::CostCentres(MsCentres);
    buildScreen();
    const TFzKind& k = KindInfo();
    setWindowTitle(k.editCaption);
    LbAccount->setText(k.accountLabel);
    LbRecorder->setText(k.editRecorderLabel);
    LbNote->setText(k.editNoteLabel);
    TvKala->SetColumnVisible(QStringLiteral("K_Qty2"), CompanyOptions().P_WithR2);
    ShowDimensionColumns(TvKala);
    TryDatabase(kWho, {}, [this] { MsCentres.Open(); });
    LookupMH->Reload();

    // The correction's goods box and the lines it adds.
    Entry = new TGoodsLineEntry(this, EdSearchKala, &FDM1->MsKalaExistsForEditFZ);
    // The entry is set up after buildScreen, since it works on the search box, the grid and the
    // warehouse box made there.
    Entry->searchKind = F_kind::FK_GhabzAnbar;
    Entry->grid = TvKala;
    // Read through a lambda at the moment of use: the id does not exist yet when the window is
    // built and appears with MakeCopy.
    Entry->tempId = [this] { return TmpFzID; };
    UseWarehouseBox(Entry, cxLookupAnbar, FDM1->MsKalaExistsForEditFZ);
    // Section 5, adding goods, is enabled by StartCorrection and switched off by numberEdited, so
    // the search follows the state of that button.
    Entry->searchAllowed = [this] { return Sections[5]->isEnabled(); };
    Entry->quickAdd = false;
    Entry->missMessage = QStringLiteral("كالاي مورد نظر يافت نشد");
    Entry->lineDialog = [this](TLineDraft& d) { return lineDialog(d); };
    Entry->quickPriceFor = [](const TLineGoods& g, Quantity q) { return GetKalaArzesh(g.K_Code, q); };
    // The copy is read again first, which puts the grid on the written row, and only then are Save
    // and Print opened.
    Entry->linesChanged = [this](double row) {
        refreshCopy(qint64(row));
        changed();
    };
    // Hands the base the addresses it works on: MakeCopy writes the new id through `copy`, and
    // VoidShown and MakeCopy use the save button and the number box. saveNow saves without
    // printing.
    SetCorrection({.number = EdFzNu, .save = BtnSave, .copy = &TmpFzID, .question = kMsgCorrectionAskSave,
                   .icon = mtWarning, .saveNow = [this] { return SaveCorrection(false); }});
    clearDocument();
    numberEdited();
}

TFEditFz::~TFEditFz() = default;

void TFEditFz::buildScreen()
{
    QGridLayout* head = StartLayout();
    QVBoxLayout* root = Root();
    const auto label = [this](const QString& t) { return Caption(t); };
    auto tool = [this](const QString& hint, const char* name) {
        auto* b = ui::Named(new QToolButton(this), name);
        b->setText(QStringLiteral("..."));
        b->setToolTip(hint);
        // Pressing one of these buttons leaves the focus where it was, for instance in the note
        // box.
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    EdFzNu = ui::Named(new QLineEdit(this), "EdFzNu");
    EdFzNu->setLayoutDirection(Qt::LeftToRight);
    EdFzNu->setAlignment(Qt::AlignCenter);
    // Nine digits at most: 999999999 still fits the qint32 that LoadNumber reads the text into.
    EdFzNu->setMaxLength(9);
    auto* nav = new QHBoxLayout;
    const char* const navTexts[] = {"اولين", "قبلي", "بعدي", "آخرين"};
    // The button's index is the step Navigate takes: 0 first, 1 previous, 2 next, 3 last, the same
    // numbers the browsing keys send.
    for (int i = 0; i < 4; ++i) {
        NavBar[i] = DocumentSection(this, QString::fromUtf8(navTexts[i]), qPrintable(QStringLiteral("Nav%1").arg(i)));
        nav->addWidget(NavBar[i]);
        connect(NavBar[i], &QPushButton::clicked, this, [this, i] { Navigate(i); });
    }
    Lb_Tarikh = ui::Named(label(QString()), "Lb_Tarikh");
    BtnDate = tool(QStringLiteral("تعيير تاريخ فاکتور"), "BtnDate");
    Lb_GhabzNu = ui::Named(label(QString()), "Lb_GhabzNu");
    BtnPrintGhabz = tool(QStringLiteral("چاپ سند مربوطه"), "BtnPrintGhabz");
    Lb_SanadNu = ui::Named(label(QString()), "Lb_SanadNu");
    BtnPrintSanad = tool(QStringLiteral("چاپ سند مربوطه"), "BtnPrintSanad");
    // A double click on these labels opens the note or the voucher; eventFilter catches it, since
    // QLabel has no signal for it.
    for (QLabel* l : {Lb_GhabzNu, Lb_SanadNu}) {
        l->setCursor(Qt::PointingHandCursor);
        l->installEventFilter(this);
    }
    cxLookupAnbar = ui::Named(new ui::LookupBox(this), "cxLookupAnbar");
    cxLookupAnbar->SetListSource(&FDM1->TAnbarID, QStringLiteral("A_Code"), QStringLiteral("A_Name"),
                                 {{QStringLiteral("A_Name"), QStringLiteral("نام انبار")},
                                  {QStringLiteral("A_Code"), QStringLiteral("کد انبار")}});
    LbAccount = ui::Named(label(QString()), "LbAccount");
    Ed_Hesab = ui::Named(new QLineEdit(this), "Ed_Hesab");
    // The account is not typed: a double click, caught in eventFilter, runs ChangeAccount, which
    // keeps the shown name and AccCode together.
    Ed_Hesab->setReadOnly(true);
    LbRecorder = ui::Named(label(QString()), "LbRecorder");
    Ed_AnbarAgent = ui::Named(new QLineEdit(this), "Ed_AnbarAgent");
    LbNote = ui::Named(label(QString()), "LbNote");
    EdNote = ui::Named(new QLineEdit(this), "EdNote");
    BtnNote = tool(QString(), "BtnNote");
    EdSearchKala = ui::Named(new QLineEdit(this), "EdSearchKala");
    LookupMH = ui::Named(new ui::LookupBox(this), "LookupMH");
    LookupMH->SetListSource(&MsCentres, QStringLiteral("ExC_Code"), QStringLiteral("ExC_Name"),
                            {{QStringLiteral("ExC_Name"), QStringLiteral("نام مرکز هزینه")},
                             {QStringLiteral("ExC_Code"), QStringLiteral("کد مرکز هزینه")}});
    LItems = ui::Named(new QLabel(this), "LItems");
    LTmpId = ui::Named(new QLabel(this), "LTmpId");
    LSum = ui::Named(new QLabel(this), "LSum");

    auto pair = [this](QWidget* a, QWidget* b) {
        auto* l = new QHBoxLayout;
        l->addWidget(a, 1);
        l->addWidget(b);
        return l;
    };
    head->addWidget(label(QStringLiteral("شماره فاکتور :")), 0, 0);
    head->addWidget(EdFzNu, 0, 1);
    head->addLayout(nav, 0, 2, 1, 2);
    head->addWidget(label(QStringLiteral("تاريخ فاکتور :")), 0, 4);
    head->addLayout(pair(Lb_Tarikh, BtnDate), 0, 5);
    head->addWidget(label(QStringLiteral("شماره قبض انبار :")), 1, 0);
    head->addLayout(pair(Lb_GhabzNu, BtnPrintGhabz), 1, 1);
    head->addWidget(label(QStringLiteral("شماره سند :")), 1, 2);
    head->addLayout(pair(Lb_SanadNu, BtnPrintSanad), 1, 3);
    head->addWidget(label(QStringLiteral("انتخاب انبار :")), 1, 4);
    head->addWidget(cxLookupAnbar, 1, 5);
    head->addWidget(LbAccount, 2, 0);
    head->addWidget(Ed_Hesab, 2, 1);
    head->addWidget(LbRecorder, 2, 2);
    head->addWidget(Ed_AnbarAgent, 2, 3);
    head->addWidget(label(QStringLiteral("انتخاب مرکز هزینه : ")), 2, 4);
    head->addWidget(LookupMH, 2, 5);
    head->addWidget(LbNote, 3, 0);
    head->addLayout(pair(EdNote, BtnNote), 3, 1, 1, 3);
    head->addWidget(label(QStringLiteral("جستجوي کالا :")), 3, 4);
    head->addWidget(EdSearchKala, 3, 5);
    for (int c : {1, 3, 5})
        head->setColumnStretch(c, 2);

    // These field names have to exist in both kLines and kTmpLines, because the grid keeps its
    // columns when refreshCopy changes the query. KalaRowID is carried for locating, changing and
    // deleting a line.
    TvKala = LinesGrid(QList<grid::GridColumn>{DetailColumn(),
                                               {QStringLiteral("Sum_Price"), QStringLiteral("قيمت کل"), 110, true, true},
                                               {QStringLiteral("Price_Vahed"), QStringLiteral("في واحد"), 110, true, true},
                                               {QStringLiteral("K_Qty2"), QStringLiteral("تعداد در کارتن"), 90, true, true},
                                               {QStringLiteral("U_Name"), QStringLiteral("واحد"), 70, true, true},
                                               {QStringLiteral("K_Qty1"), QStringLiteral("مقدار"), 80, true, true}}
                       + DimensionColumns()
                       + QList<grid::GridColumn>{{QStringLiteral("K_Name1"), QStringLiteral("نام کالا"), 240, true, true},
                                                 {QStringLiteral("A_Name"), QStringLiteral("نام انبار"), 120, true, true},
                                                 {QStringLiteral("CtrMojodi"), QString(), 40, false, true},
                                                 {QStringLiteral("KalaRowID"), QString(), 80, false, true}});
    TvKala->SetEditable(false);
    ConnectDetailButtons(TvKala, [this](int button) { ShowLineDetail(button); });

    auto* strip = new QHBoxLayout;
    const char* const texts[] = {"S+F8= سريال کالا", "S+F7 =  انقضا کالا", "S+F6 =  طرح کالا",
                                 "F4 = اصلاح مقادير ", "F3 = حذف کالا ", "F2 = اضافه کردن کالا"};
    // The index matters elsewhere: 0 to 2 show serials, expiry dates and models, while 3 changes,
    // 4 deletes and 5 adds a line and are usable only during a correction.
    for (int i = 0; i < 6; ++i) {
        Sections[i] = DocumentSection(this, QString::fromUtf8(texts[i]), qPrintable(QStringLiteral("Section%1").arg(i)));
        strip->addWidget(Sections[i]);
    }
    // The strip runs opposite to ShowLineDetail's kinds: button 0, serials, asks for kind 2,
    // button 1 for kind 1, and button 2, models, for kind 0.
    for (int i = 0; i < 3; ++i)
        connect(Sections[i], &QPushButton::clicked, this, [this, i] { ShowLineDetail(2 - i); });
    root->addLayout(strip);
    auto* foot = new QHBoxLayout;
    foot->addWidget(label(QStringLiteral("تعداد اقلام :")));
    foot->addWidget(LItems);
    foot->addWidget(label(QStringLiteral("سري فاکتور :")));
    foot->addWidget(LTmpId);
    foot->addWidget(label(QStringLiteral("جمع ارزش کالاهاي انتخابي :")));
    foot->addWidget(LSum);
    foot->addStretch();
    root->addLayout(foot);

    BtnEbtal = ui::Named(new QPushButton(QStringLiteral("ابطال    Del"), this), "BtnEbtal");
    BtnEslah = ui::Named(new QPushButton(QStringLiteral("اصلاح   Insert"), this), "BtnEslah");
    BtnSave = ui::Named(new QPushButton(QStringLiteral("ذخيره  Ctrl+S"), this), "BtnSave");
    BtnPrint = ui::Named(new QPushButton(QStringLiteral("چاپ  Ctrl+P"), this), "BtnPrint");
    dxButton1 = ui::Named(new QPushButton(QStringLiteral("بازگشت   Esc"), this), "dxButton1");
    AddButtonRow(root, {BtnEbtal, BtnEslah, BtnSave, BtnPrint, dxButton1});

    connect(BtnEbtal, &QPushButton::clicked, this, &TFEditFz::Void);
    connect(BtnEslah, &QPushButton::clicked, this, &TFEditFz::StartCorrection);
    connect(BtnSave, &QPushButton::clicked, this, [this] { SaveCorrection(false); });
    connect(BtnPrint, &QPushButton::clicked, this, &TFEditFz::PrintDocument);
    connect(Sections[3], &QPushButton::clicked, this, &TFEditFz::ChangeLine);
    connect(Sections[4], &QPushButton::clicked, this, &TFEditFz::DeleteLine);
    connect(Sections[5], &QPushButton::clicked, this, [this] { Entry->OpenSearch(); });
    // Outside a correction there is no copy to save, so a choice of cost centre must not open
    // Save.
    connect(LookupMH, &ui::LookupBox::Chosen, this, [this] {
        if (Correcting())
            changed();
    });
    // Another warehouse means another goods list: the search text is dropped and the list reopened
    // for the new choice. The focus moves on only when something was really chosen.
    connect(cxLookupAnbar, &ui::LookupBox::Chosen, this, [this] {
        if (!Correcting())
            return;
        EdSearchKala->clear();
        Entry->reopenList();
        if (cxLookupAnbar->HasChoice())
            EdSearchKala->setFocus();
    });
    Ed_Hesab->installEventFilter(this);
    connect(dxButton1, &QPushButton::clicked, this, [this] { CloseScreen(); });
    connect(BtnDate, &QToolButton::clicked, this, &TFEditFz::ChangeDate);
    connect(BtnNote, &QToolButton::clicked, this, &TFEditFz::NoteButton);
    connect(BtnPrintGhabz, &QToolButton::clicked, this, &TFEditFz::PrintDispatchNote);
    connect(BtnPrintSanad, &QToolButton::clicked, this, &TFEditFz::PrintVoucher);
    // textEdited reports typing only, not setText, so ShowDocument can fill in a number without
    // locking the commands. Once the user types, they stay off until Enter loads the number.
    connect(EdFzNu, &QLineEdit::textEdited, this, [this] { numberEdited(); });
    setKeys();
}

void TFEditFz::setKeys()
{
    // Insert and Delete belong to the text while a line box has the focus; without this condition,
    // deleting a character could go on to ask about voiding the document.
    const auto notInLineBox = [this] { return !qobject_cast<QLineEdit*>(focusWidget()); };
    const auto correcting = [this] { return Correcting(); };
    // The table comes after the boxes, SetKeys' default order. A key can arrive while its button
    // is disabled, so the methods behind the keys test the button or the correction state
    // themselves. F2 has two rows parted by modifiers: Ctrl+F2 drops the warehouse box down, F2
    // alone opens the goods search.
    SetKeys({
        {Qt::Key_F6, TKeyMods::OnlyShift, [this] { ShowLineDetail(0); }},
        {Qt::Key_F7, TKeyMods::OnlyShift, [this] { ShowLineDetail(1); }},
        {Qt::Key_F8, TKeyMods::OnlyShift, [this] { ShowLineDetail(2); }},
        {Qt::Key_P, TKeyMods::OnlyCtrl, [this] { PrintDocument(); }},
        {Qt::Key_S, TKeyMods::OnlyCtrl, [this] { SaveCorrection(false); }},
        {Qt::Key_F2, TKeyMods::OnlyCtrl, [this] {
             if (cxLookupAnbar->isEnabled()) {
                 cxLookupAnbar->setFocus();
                 cxLookupAnbar->DropDown();
             }
         }},
        {Qt::Key_F2, TKeyMods::None, [this] { Entry->OpenSearch(); },
         [this] { return Correcting() && Sections[5]->isEnabled(); }},
        {Qt::Key_F3, TKeyMods::None, [this] { DeleteLine(); }, correcting},
        {Qt::Key_F4, TKeyMods::None, [this] { ChangeLine(); }, correcting},
        {Qt::Key_Insert, TKeyMods::Any, [this] { StartCorrection(); }, notInLineBox},
        {Qt::Key_Delete, TKeyMods::Any, [this] { Void(); }, notInLineBox},
        {Qt::Key_Escape, TKeyMods::Any, [this] { CloseScreen(); }},
    });
    SetBrowse(EdFzNu, [this](int step) { Navigate(step); });
    // Enter in the warehouse box moves on only with a warehouse chosen; otherwise the step is
    // passed over and the key gets its ordinary handling. Enter in the number box loads the
    // document.
    SetEnterSteps({FocusOnEnter(cxLookupAnbar, EdSearchKala, [this] { return cxLookupAnbar->HasChoice(); }),
                   {EdFzNu, [this] { LoadNumber(); }}});
}

// ---------------------------------------------------------------------------------------
// Showing a document

void TFEditFz::clearDocument()
{
    // The number box keeps its text, so a number that was not found can be mended. Setting idFz_
    // and FID to 0 is what makes the later commands return early.
    for (QLabel* l : {LTmpId, LItems, LSum, Lb_Tarikh, Lb_GhabzNu, Lb_SanadNu})
        l->clear();
    for (QLineEdit* e : {EdSearchKala, EdNote, Ed_Hesab, Ed_AnbarAgent})
        e->clear();
    cxLookupAnbar->SetKeyValue({});
    LookupMH->setCurrentIndex(-1);
    for (QWidget* w : {static_cast<QWidget*>(Ed_AnbarAgent), static_cast<QWidget*>(EdNote),
                       static_cast<QWidget*>(cxLookupAnbar), static_cast<QWidget*>(EdSearchKala),
                       static_cast<QWidget*>(LookupMH)})
        w->setEnabled(false);
    BtnNote->setEnabled(false);
    BtnDate->setVisible(false);
    MsLines.Close();
    idFz_ = 0;
    FID = 0;
    SelectedFzLinkID = 0;
    AccCode.clear();
}

// Typing a number: nothing may be changed until a document is loaded again.
void TFEditFz::numberEdited()
{
    for (QPushButton* b : {BtnEslah, BtnEbtal, BtnSave, BtnPrint})
        b->setEnabled(false);
    for (QWidget* w : {static_cast<QWidget*>(Ed_AnbarAgent), static_cast<QWidget*>(EdNote),
                       static_cast<QWidget*>(cxLookupAnbar), static_cast<QWidget*>(EdSearchKala),
                       static_cast<QWidget*>(LookupMH)})
        w->setEnabled(false);
    // Sections 0 to 2 stay on, as they only show a line's details and change nothing.
    for (int i = 3; i < 6; ++i)
        Sections[i]->setEnabled(false);
    ResetNote(BtnNote, QStringLiteral("..."));
}

void TFEditFz::ShowDocument(int number)
{
    EdFzNu->setText(QString::number(number));
    LoadNumber();
}

bool TFEditFz::LoadNumber()
{
    const QString text = EdFzNu->text().trimmed();
    // The number box is read-only during a correction. Loading then would fill MsLines with the
    // stored document's id while its query reads the copy's table, so it is turned away here.
    if (text.isEmpty() || EdFzNu->isReadOnly())
        return false;
    qint32 number = 0;
    // Both tests are needed: the text must be numeric, and its value must also fit a qint32.
    if (!IsNumericText(text) || !issue::ReadInt32(text, number)) {
        ShowMsg(kMsgViewerWrongNumber);
        EdFzNu->setFocus();
        EdFzNu->selectAll();
        return false;
    }
    const TFzKind& k = KindInfo();
    // Numbers of 0 and below are open only to users who hold DeSodereSanad.
    if (number <= 0 && !UserAccess.DeSodereSanad) {
        ShowMsg(k.word + kMsgFzBadNumberRight);
        EdFzNu->clear();
        EdFzNu->setFocus();
        return false;
    }
    // A database error and a missing document part ways here: the error returns with the shown
    // fields as they were, while a number not found clears the screen.
    bool found = false;
    if (!TryDatabase(kWho, {}, [&] {
            MsHeader.Close();
            BindParams(MsHeader, {{"Kind_Fz", qint64(k.dbKind)}, {"NuFz", qint64(number)}});
            MsHeader.Open();
            found = !MsHeader.IsEmpty();
        }))
        return false;
    if (!found) {
        ShowMsg(k.notRegistered + kMsgFzNotRegistered);
        clearDocument();
        EdFzNu->setFocus();
        EdFzNu->selectAll();
        return false;
    }
    // Two identities are kept. FID is the number the user knows, passed to the procedures as NuFz;
    // idFz_ is the row's key, used to read the lines and to ask about the voucher.
    FID = number;
    idFz_ = MsHeader.FieldByName(u"Id_FZ").AsInteger();
    LItems->setText(MsHeader.FieldByName(u"Items").AsString());
    Ed_AnbarAgent->setText(MsHeader.FieldByName(u"SenderName").AsString());
    Ed_Hesab->setText(MsHeader.FieldByName(u"ReceiverName").AsString());
    EdNote->setText(MsHeader.FieldByName(u"Note").AsString());
    Lb_Tarikh->setText(MsHeader.FieldByName(u"FZ_ShDate").AsString());
    Lb_SanadNu->setText(MsHeader.FieldByName(u"M_Num").AsString());
    Lb_GhabzNu->setText(MsHeader.FieldByName(u"Nu_Havaleh").AsString());
    LSum->setText(CurrToGroupedStr(MsHeader.FieldByName(u"SumPrice").AsCurrency()));
    SelectedFzLinkID = MsHeader.FieldByName(u"IdLinkNumber").AsFloat();
    AccCode = MsHeader.FieldByName(u"Acc_Hazineh").AsString();
    LookupMH->SetKeyValue(MsHeader.FieldByName(u"ExC_Code").Value());
    // MsLines still has the query kLines at this point. Only refreshCopy replaces it, and after a
    // correction has started the read-only number box keeps LoadNumber from getting here.
    TryDatabase(kWho, {}, [&] {
        MsLines.Close();
        MsLines.ParamByName(u"Id").SetAsInteger(idFz_);
        MsLines.Open();
    });
    TvKala->setFocus();
    ShowDocumentCommands(BtnEslah, BtnEbtal, BtnSave, BtnPrint);
    BtnDate->setVisible(true);
    // The note can be opened only when the document has a receiver's name.
    BtnNote->setEnabled(!Ed_Hesab->text().isEmpty());
    return true;
}

void TFEditFz::Navigate(int section)
{
    if (EdFzNu->isReadOnly())
        return;
    // The numbers are read anew on each call, so documents added or voided meanwhile count. A
    // number not in the list is treated as position 0: with 4, 7, 9 and 5 in the box, next shows
    // 7, previous shows 4 and last shows 9. At either end the step stays on the end document.
    QList<int> numbers;
    TryDatabase(kWho, {}, [&] {
        db::StoredProc q(&FDM1->MSConnection1);
        q.SetStoredProcName(QStringLiteral("Fz_Numbers"));
        BindParams(q, {{"Fz_Kind", qint64(KindInfo().dbKind)}});
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            numbers << q.FieldByName(u"NuFz").AsInteger();
    });
    if (numbers.isEmpty())
        return;
    bool ok = false;
    const int current = EdFzNu->text().trimmed().toInt(&ok);
    int at = ok ? int(numbers.indexOf(current)) : -1;
    if (at < 0)
        at = 0;
    switch (section) {
    case 0: at = 0; break;
    case 1: at = std::max(0, at - 1); break;
    case 2: at = std::min(int(numbers.size()) - 1, at + 1); break;
    default: at = int(numbers.size()) - 1; break;
    }
    ShowDocument(numbers[at]);
}

void TFEditFz::ShowLineDetail(int kind)
{
    using D = TFSeletedKala_Detail;
    // The dispatch note's id comes from MsHeader, which stays on the loaded document even while
    // MsLines shows the correction's copy.
    if (HasLine())
        ShowStoredLineDetail(this, kWho,
                             kind == 0 ? D::SKD_PerModel_Havaleh : kind == 1 ? D::SKD_PerExp_Havaleh : D::SKD_PerSerial_Havaleh,
                             MsLines, MsHeader.FieldByName(u"Id_Ghabz").AsInteger());
}

// ---------------------------------------------------------------------------------------
// Prints, the voucher and the dispatch note

void TFEditFz::PrintDocument()
{
    // Ctrl+P arrives here whatever the button's state, so the button is tested. During a
    // correction it stays off until the first change.
    if (!BtnPrint->isEnabled())
        return;
    // Save being on means a correction with changes, so the command becomes save and print:
    // SaveCorrection prints the document itself once the correction is stored, and nothing more is
    // printed from here.
    if (BtnSave->isEnabled()) {
        SaveCorrection(true);
        return;
    }
    if (!HasLine()) {
        ShowMsg(kMsgNoDataToPrint);
        return;
    }
    // The number is captured by value, so `fill` does not depend on the box or on this function's
    // locals.
    const QString nu = EdFzNu->text().trimmed();
    if (nu.isEmpty()) {
        ShowMsg(kMsgFzPrintNoNumber);
        EdFzNu->setFocus();
        return;
    }
    PrintIssuedDocument(this, TIssuePrint{.group = QStringLiteral("F_Fz_S"), .fill = [nu](report::Report& r) {
        SetPrintParam(r, QStringLiteral("NuFz"), u"NuFz", nu);
    }});
}

void TFEditFz::PrintVoucher()
{
    // Once a correction has started the button does nothing.
    if (correctionStarted_ || Lb_SanadNu->text().trimmed().isEmpty() || idFz_ == 0)
        return;
    // An empty name ends the command without a message, as does a report that does not load.
    const QString name = FDM1->CreateSelectReport(QStringLiteral("FactorSanad"));
    if (name.isEmpty() || !FDM1->LoadReport(name))
        return;
    report::Report& r = FDM1->frxReport1;
    r.SetVariable(QStringLiteral("LinkId"), SelectedFzLinkID);
    r.SetVariable(QStringLiteral("ActionNu"), QString::number(FID));
    r.SetVariable(QStringLiteral("ActionKind"), KindInfo().actionKind);
    r.SetVariable(QStringLiteral("Num"), Lb_SanadNu->text().trimmed());
    FDM1->ShowMyReport(CompanyOptions().Co_HeaderV, false);
}

void TFEditFz::PrintDispatchNote()
{
    if (Lb_GhabzNu->text().trimmed().isEmpty() || idFz_ == 0)
        return;
    PrintStockDocument(this, QStringLiteral("Havaleh_Kala_S"), Lb_GhabzNu->text().trimmed().toInt(), false);
}

void TFEditFz::OpenVoucher()
{
    // Unlike PrintVoucher, this does not test correctionStarted_, so the voucher can still be
    // looked at during a correction.
    if (Lb_SanadNu->text().trimmed().isEmpty() || idFz_ == 0)
        return;
    TFReviewActionSanad dlg(this);
    TryDatabase(kWho, {}, [&] { dlg.Show_ReViewActionSanad(KindInfo().actionKind, FID, SelectedFzLinkID); });
}

void TFEditFz::OpenDispatchNote()
{
    // An empty label fails toInt, so a document without a dispatch note stops here. The opener is
    // a pointer and is tested before it is used.
    bool ok = false;
    const int number = Lb_GhabzNu->text().trimmed().toInt(&ok);
    if (!ok || idFz_ == 0)
        return;
    if (TScreenOpener* d = ScreenOpener())
        OpenGhabzDocument(*d, Type_EditGhbazAnbar::ED_Havaleh_Kala, number, TGhabzOpenRule::Front);
}

// ---------------------------------------------------------------------------------------
// The note and the date

void TFEditFz::NoteButton()
{
    if (idFz_ == 0)
        return;
    // This writes straight to the stored document, by FID, and needs no correction. While a
    // correction runs BtnNote is off, and the note travels with the copy through SaveCopy instead.
    TCorrectionWindow::NoteButton(EdNote, BtnNote, QStringLiteral("..."), [this](const QString& note) {
        return RunOperation(kSetFzNote, {{QStringLiteral("NuFz"), FID}, {QStringLiteral("Note"), note}}, kWho).Ok();
    });
}

void TFEditFz::ChangeDate()
{
    if (idFz_ == 0)
        return;
    const TFzKind& k = KindInfo();
    // The date has a right of its own, separate from the one mayChange tests, and here the right
    // is told before the closed year, the reverse of MayChange's order.
    if (!UserAccess.Flag(k.dateRight)) {
        ShowMsg(kMsgFzNoRight);
        return;
    }
    if (!YearTakesChanges()) {
        ShowMsg(kMsgFzYearClosed);
        return;
    }
    if (AskMsg(kMsgFzAskDate, mtWarning, {mbYes, mbNo}) != mrYes)
        return;
    QString date;
    if (!InputQueryDate(Lb_Tarikh->font(), QStringLiteral("ورود تاريخ"), QStringLiteral("تاريخ فاکتور را وارد نماييد"), date)
        || date.isEmpty())
        return;
    // The checks bring their own messages, which are replaced by this document's wording. Both are
    // hard limits: a date outside the fiscal year ends the command, while a date ahead of today
    // only asks below.
    TIssueCheck before = issue::BeforeYear(date, nullptr);
    before.message = kMsgFzDateBeforeYear;
    TIssueCheck after = issue::AfterYear(date, nullptr);
    after.message = kMsgFzDateAfterYear;
    if (!PassIssueChecks({before, after}))
        return;
    // A date more than two days ahead: the question; No ends the command.
    const TIssueCheck future = issue::FutureDate(date, nullptr);
    if (future.fails() && AskMsg(future.message, mtWarning, {mbYes, mbNo}) != mrYes)
        return;
    int code = 0;
    const bool ran = TryDatabaseTold(
        kWho,
        [&] {
            db::StoredProc sp(&FDM1->MSConnection1);
            sp.SetStoredProcName(QStringLiteral("Change_FZ_Date;1"));
            sp.Prepare();
            BindParams(sp, {{"NuFz", qint64(FID)},
                            {"Kind_Fz", qint64(k.dbKind)},
                            {"FZ_Date", QDateTime(FarsiStrToDate(date), QTime(0, 0))}});
            // Only code 1 commits; with another code the block ends without Commit. `code` lives
            // outside the lambda so that the result can be judged, and told, after the transaction
            // is over.
            db::Transaction work(FDM1->MSConnection1);
            sp.ExecProc();
            code = sp.ReturnValue().toInt();
            if (code == 1)
                work.Commit();
        },
        [&](const db::Error& e) { ShowMsg(fzErrorText(e)); });
    if (!ran)
        return;
    // Stock that would fall short under the new date has its own text; the remaining codes share
    // the wrong-number message.
    if (code == -12) {
        ShowMsg(kMsgFzShortStock);
        return;
    }
    if (code != 1) {
        ShowMsg(k.wrongNumber);
        return;
    }
    // Only the label changes: nothing is loaded again, and MsHeader keeps the earlier date until
    // the next load.
    Lb_Tarikh->setText(date);
    ShowMsg(kMsgFzDateChanged);
}

// ---------------------------------------------------------------------------------------
// Voiding

bool TFEditFz::mayChange(int member) { return MayChange(UserAccess.Has(KindInfo().rights, TypeAmaliat(member))); }

bool TFEditFz::voucherFinal()
{
    // A query that fails leaves the answer false and the command goes on to its procedure, whose
    // code -2 also refuses over the voucher.
    bool final = false;
    TryDatabase(kWho, {}, [&] {
        final = FunctionValues(FDM1->MSConnection1, QStringLiteral("Fz_VoucherFixed"), {{"Id_FZ", qint64(idFz_)}})
                    .Value(u"Fixed")
                    .toBool();
    });
    if (final)
        ShowMsg(kMsgFzVoucherFinal);
    return final;
}

void TFEditFz::Void()
{
    // The Delete key comes here too, hence the test of the button. The voucher is looked at only
    // after the user says Yes, because voucherFinal is passed as the check. During a correction
    // the button is on as well, and the void still names the stored document by FID, not the copy.
    if (!BtnEbtal->isEnabled() || idFz_ == 0 || !mayChange(FA_Del))
        return;
    VoidShown(kMsgFzAskVoid, [this] { return !voucherFinal(); }, VoidOperation(Kind), TRecord{{QStringLiteral("NuFz"), FID}},
              [this](int code) {
                  // Code -5 and failures do not arrive here, as VoidShown deals with them first.
                  // Only a wrong number and an issued voucher send the user back to the number
                  // box.
                  if (code == -1 || code == -2)
                      EdFzNu->setFocus();
              });
}

// ---------------------------------------------------------------------------------------
// The correction

void TFEditFz::StartCorrection()
{
    // The order counts: the silent tests come first, then mayChange and voucherFinal, which show
    // messages, so a command that is simply not available says nothing.
    if (!BtnEslah->isEnabled() || idFz_ == 0 || Correcting() || !mayChange(FA_Edit) || voucherFinal())
        return;
    const TFzKind& k = KindInfo();
    // On success MakeCopy has already put the copy's id in TmpFzID through the pointer given to
    // SetCorrection; otherwise the screen is emptied and the number has to be loaded again.
    if (!MakeCopy(kCopy[int(Kind)], TRecord{{QStringLiteral("NuFZ"), FID}})) {
        clearDocument();
        return;
    }
    // CanSelectHazine lets ChangeAccount work, and a refused save takes it back.
    // correctionStarted_ is not set back here or in SaveCorrection, so printing the voucher stays
    // off until the window closes.
    CanSelectHazine = true;
    correctionStarted_ = true;
    LTmpId->setText(QString::number(TmpFzID));
    BtnPrint->setText(QStringLiteral("ذخيره و چاپCtrl+P"));
    // The hand and the bold text only hint that a double click changes the account; ChangeAccount
    // tests the same flag again.
    if (HasGroupWorkFlag(GW_CanChangeTarafFactor)) {
        Ed_Hesab->setCursor(Qt::PointingHandCursor);
        QFont f = Ed_Hesab->font();
        f.setBold(true);
        Ed_Hesab->setFont(f);
    }
    refreshCopy();
    // Used here as a clean start: it switches the commands and boxes off and puts the note button
    // back to its idle state. It must run before the lines below, which turn on just what a
    // correction allows.
    numberEdited();
    TryDatabase(kWho, {}, [] {
        if (FDM1->TAnbarID.Active())
            FDM1->TAnbarID.Refresh();
    });
    cxLookupAnbar->Reload();
    for (QWidget* w : {static_cast<QWidget*>(cxLookupAnbar), static_cast<QWidget*>(EdSearchKala),
                       static_cast<QWidget*>(LookupMH), static_cast<QWidget*>(Ed_AnbarAgent),
                       static_cast<QWidget*>(EdNote)})
        w->setEnabled(true);
    // With a single warehouse there is nothing to choose, so it is set and its goods list opened
    // at once.
    if (FDM1->TAnbarID.Active() && FDM1->TAnbarID.RecordCount() == 1) {
        FDM1->TAnbarID.First();
        cxLookupAnbar->SetKeyValue(FDM1->TAnbarID.FieldByName(u"A_Code").Value());
        Entry->reopenList();
    }
    // Save is off as well after numberEdited, and both wait for changed(), so an untouched copy
    // can be neither saved nor printed.
    BtnPrint->setEnabled(false);
    ShowMsg(QStringLiteral("هماکنون شما ميتوانيد محتويات  ") + k.correctionWord + QStringLiteral("قبلي را تغيير دهيد") +
            QStringLiteral("\r") + QStringLiteral("فراموش نکنيد که بعد از اتمام، تغييرات را ذخيره نماييد وگرنه تغييرات لحاظ نميگردد"));
    for (QPushButton* b : NavBar)
        b->setEnabled(false);
    // Read-only is what LoadNumber and Navigate test, so the browsing keys are held back as well
    // as the four buttons.
    EdFzNu->setReadOnly(true);
    for (int i = 3; i < 6; ++i)
        Sections[i]->setEnabled(true);
    BtnEslah->setEnabled(false);
    // numberEdited has just turned voiding off. It is needed again because a correction that loses
    // its last line cannot be saved: SaveCorrection then sends the focus to this button.
    BtnEbtal->setEnabled(Edition() != u"BRANCH");
    BtnNote->setEnabled(false);
    TvKala->setFocus();
}

// The copy's lines in the grid, its count, date and total below.
void TFEditFz::refreshCopy(qint64 locateRow)
{
    TryDatabase(kWho, {}, [&] {
        // The first call moves the grid from the stored lines to the copy's, and later calls set
        // the same query again. The steps share one TryDatabase, so an error part way leaves the
        // labels below the grid as they were.
        MsLines.Close();
        MsLines.SetSQL(QString::fromUtf8(kTmpLines));
        MsLines.ParamByName(u"Id").SetAsInteger(TmpFzID);
        MsLines.Open();
        // Without a row id, as after a deletion, the grid stays where Open leaves it.
        if (locateRow > 0)
            MsLines.Locate(u"KalaRowID", locateRow);
        const TRecord h = TmpHeaderFacts(TmpFzID);
        if (h.Value(u"Tarikh_faktor").isNull() && h.Value(u"Sum_Price").isNull())
            return;   // no such header
        LItems->setText(h.Text(u"Items"));
        LSum->setText(CurrToGroupedStr(db::ValueConv::AsCurrency(h.Value(u"Sum_Price"))));
        Lb_Tarikh->setText(DateToFarsiStr(db::ValueConv::AsDateTime(h.Value(u"Tarikh_faktor"))));
    });
}

void TFEditFz::changed()
{
    // Turning both on also changes what Ctrl+P means: PrintDocument saves first whenever BtnSave
    // is enabled.
    BtnSave->setEnabled(true);
    BtnPrint->setEnabled(true);
}

bool TFEditFz::lineDialog(TLineDraft& d)
{
    // Noted before the dialog runs, since the dialog may write into the draft. It decides the
    // price at the end: a new line, say of quantity 5, gets what GetKalaArzesh gives for 5 of
    // those goods, replacing a price the dialog left, while an existing line keeps its own.
    const bool reprice = !d.existing;
    // A dialog set through the hook stands in for the window's own; refusing either one ends the
    // entry before pricing.
    if (LineDialog()) {
        if (!LineDialog()(*this, d))
            return false;
    } else if (!ShowGhabzDraftDialog(this, d,
                                     {.tmpId = TmpFzID, .warehouseName = cxLookupAnbar->currentText(), .correcting = true,
                                      .docDate = Lb_Tarikh->text().trimmed(), .fzKind = int(KindInfo().lineKind)})) {
        return false;
    }
    // A new line at the cost of its quantity; a line changed keeps its unit value.
    if (reprice && !editing_)
        d.amounts.Price = GetKalaArzesh(d.goods.K_Code, d.qty);
    return true;
}

void TFEditFz::ChangeLine()
{
    if (!Correcting() || !Sections[3]->isEnabled() || !HasLine())
        return;
    // editing_ tells lineDialog that the call comes from a change, so the line is not priced anew.
    // It has to go back to false afterwards, or lines added later would miss their cost price.
    editing_ = true;
    Entry->EditLine(MsLines.FieldByName(u"KalaRowID").AsFloat(), [this](const QString& a) {
        cxLookupAnbar->SetKeyValue(a);
        Entry->reopenList();
    });
    editing_ = false;
}

void TFEditFz::DeleteLine()
{
    // The field name is passed because the copy's query calls its row id KalaRowID; the default
    // RowID is not a column of MsLines here. The user's No and a failed delete both end the
    // command with nothing marked as changed.
    if (!Correcting() || !Sections[4]->isEnabled() || !DeleteCurrentLine(TmpFzID, kMsgAskDeleteGoodsLine, u"KalaRowID"))
        return;
    refreshCopy();
    changed();
}

void TFEditFz::ChangeAccount()
{
    if (!HasGroupWorkFlag(GW_CanChangeTarafFactor)) {
        ShowMsg(kMsgFzNoAccountRight);
        return;
    }
    // False before a correction has started and again after a refused save, so the account can be
    // changed only in between.
    if (!CanSelectHazine) {
        ShowMsg(kMsgFzCorrectFirst);
        return;
    }
    if (AskMsg(kMsgFzAskAccount, mtWarning, {mbYes, mbNo}) != mrYes)
        return;
    TFindCodeOpen o;
    o.page = TFindCodePage::Tree;
    o.below = Ed_Hesab;
    if (const auto c = FindAccountCode(this, o)) {
        Ed_Hesab->setText(c->AccName);
        // Compared before AccCode is overwritten: picking the account already set does not open
        // Save.
        if (c->AccCode != AccCode)
            changed();
        AccCode = c->AccCode;
    }
}

bool TFEditFz::SaveCorrection(bool print)
{
    if (!Correcting() || !BtnSave->isEnabled())
        return false;
    // A document cannot be emptied by correcting it; the message points to voiding and the focus
    // goes to that button.
    if (!HasLine()) {
        ShowMsg(kMsgCorrectionNoLines);
        BtnEbtal->setFocus();
        return false;
    }
    if (EdFzNu->text().trimmed().isEmpty()) {
        ShowMsg(kMsgFzSaveNoNumber);
        EdFzNu->setFocus();
        return false;
    }
    // The stored document is named by FID, not by the box's text. An empty voucher or dispatch
    // note label gives 0 through toInt, and no chosen cost centre gives an empty text. AccCode is
    // the code loaded with the document or the one picked in ChangeAccount. Kind_Fz is missing
    // because the operation supplies it.
    const TRecord rec{{QStringLiteral("TmpId"), TmpFzID},
                      {QStringLiteral("NuFz"), FID},
                      {QStringLiteral("Nu_Sanad"), Lb_SanadNu->text().trimmed().toInt()},
                      {QStringLiteral("Nu_Havaleh"), Lb_GhabzNu->text().trimmed().toInt()},
                      {QStringLiteral("Acc_Haz_Factor"), AccCode},
                      {QStringLiteral("ExpenseCenter"),
                       LookupMH->HasChoice() ? LookupMH->KeyValue().toString().trimmed() : QString()}};
    // The recorder is passed as a value even when its box is blank, so SaveCopy sets Set_Trans and
    // a cleared name is written too.
    const std::optional<TOpResult> r =
        SaveCopy(EdNote->text(), Ed_AnbarAgent->text().trimmed(), CorrectionOperation(Kind), rec);
    // Nothing means the note was not written and the correction not tried. In both cases TmpFzID
    // and the Save button are untouched, so the user can save again.
    if (!r || r->kind == TOpResult::Failed)
        return false;
    if (!r->Ok()) {
        CanSelectHazine = false;
        // The code decides where the user goes on. For example, -13 matches neither group, is
        // found in kShortage as LM_OnCorrection and offers the list of short goods; -15 is in none
        // of them, so the focus goes to the grid. Neither case closes the window or drops the
        // copy.
        if (r->code == -1 || r->code == -2 || r->code == -10)
            EdFzNu->setFocus();
        else if (r->code == -4 || r->code == -7 || r->code == -11)
            dxButton1->setFocus();
        else if (const auto kind = ShortageKindOf(kShortage, r->code))
            OfferShortage(TvKala, kMsgIssueAskShortage, *kind, TStoredShortage::FZ, FID, TmpFzID);
        else
            TvKala->setFocus();
        return false;
    }
    ShowMsg(QStringLiteral("فاکتور مورد نظر اصلاح شد\rشماره سند  = ") + QString::number(r->code) + QStringLiteral("\r") +
            QStringLiteral("شماره قبض انبار  =  ") + Lb_GhabzNu->text().trimmed());
    TmpFzID = 0;   // the procedure spent the copy
    // With TmpFzID at 0 and Save off before CloseScreen, closing finds no copy to delete and no
    // change to ask about. Both must stay ahead of that call.
    BtnSave->setEnabled(false);
    if (print) {
        // Printing comes before CloseScreen while this window can still be the parent, and it uses
        // FID, the number just corrected.
        const QString nu = QString::number(FID);
        PrintIssuedDocument(this, TIssuePrint{.group = QStringLiteral("F_Fz_S"), .fill = [nu](report::Report& rep) {
            SetPrintParam(rep, QStringLiteral("NuFz"), u"NuFz", nu);
        }});
    }
    LTmpId->clear();
    CloseScreen();
    return true;
}

// ---------------------------------------------------------------------------------------
// Keys

bool TFEditFz::eventFilter(QObject* o, QEvent* e)
{
    // The two labels are handled completely here and do not reach the base filter. Only the double
    // click is consumed; hovering just marks the label as something that opens.
    if (o == Lb_GhabzNu || o == Lb_SanadNu) {
        auto* l = static_cast<QLabel*>(o);
        if (e->type() == QEvent::Enter) {
            QFont f = l->font();
            f.setBold(true);
            f.setUnderline(true);
            l->setFont(f);
            l->setStyleSheet(QStringLiteral("color: blue"));
        } else if (e->type() == QEvent::MouseButtonDblClick) {
            if (o == Lb_SanadNu)
                OpenVoucher();
            else
                OpenDispatchNote();
            return true;
        }
        return false;
    }
    if (o == Ed_Hesab && e->type() == QEvent::MouseButtonDblClick) {
        ChangeAccount();
        return true;
    }
    // The rest goes to the base, which runs the Enter steps; without this call Enter in the number
    // box would no longer load a document.
    return TDocumentWindow::eventFilter(o, e);
}

void RegisterFzViewScreen()
{
    // One window class serves three actions, and the action name decides the kind it opens with.
    // That kind then selects the texts, the rights and the entries of the three operation tables.
    RegisterScreen<TFEditFz, TFzViewOpen>(QStringLiteral("TFEditFz"),
                                          {{"Edit_Factor_Masraf", {.Edit_Fz_Kind = Type_EditFz::Ed_Fz_Masraf}},
                                           {"Edit_Factor_Zayeat", {.Edit_Fz_Kind = Type_EditFz::Ed_Fz_Zayeat}},
                                           {"Edit_Factor_Kasry", {.Edit_Fz_Kind = Type_EditFz::Ed_Fz_Mafghod}}});
}
