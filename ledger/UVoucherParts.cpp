/*
 * Supplies the screen logic and shared flows of the two voucher windows, working on whatever data
 * set, labels or TVoucherSet the caller hands in. The functions keep no state of their own: the
 * found-flag, the loaded voucher's keys and the widgets belong to the window and are passed by
 * reference or pointer, so some must outlive the connections made here. Builders create the
 * widgets first; the display, search and stepping functions then work on them. Database reads go
 * through TryDatabase and leave a default result when they fail, while writes go through
 * RunOperation or ReplaceArticle with the operations the set names.
 */
#include "ledger/UVoucherParts.h"

#include "core/GeneralUnit.h"
#include "core/UAccess.h"
#include "core/UCompanyOptions.h"
#include "core/UDM0.h"
#include "core/UDM1.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/USolarDate.h"
#include "ledger/UChart.h"
#include "ledger/USanad.h"
#include "ledger/UVoucherOpen.h"
#include "ledger/UVoucherStore.h"
#include "platform/db/DataSet.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/grid/GridMenu.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Modal.h"
#include "core/UScreenOpener.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QRadioButton>

// With a debit of 500 and a credit of 300 the remaining label shows 200 and its tooltip names the
// credit side; with the two swapped it shows 200 again with the debit side. The larger total is
// always the one subtracted from, so the amount carries no sign and only the tooltip tells the
// side.
void ShowVoucherBalance(const TBalanceLabels& l, Currency bed, Currency bes)
{
    l.bed->setText(CurrToGroupedStr(bed));
    l.bes->setText(CurrToGroupedStr(bes));
    // Two zero totals are equal too, so a voucher without amounts shows as balanced.
    if (bed == bes) {
        l.caption->hide();
        l.mande->hide();
        l.taraz->show();
        return;
    }
    l.taraz->hide();
    l.caption->show();
    l.mande->show();
    l.mande->setText(CurrToGroupedStr(bed > bes ? bed - bes : bes - bed));
    l.mande->setToolTip(bed > bes ? QStringLiteral("بستانکار +") : QStringLiteral("بدهکار +"));
}

// Each level is looked up in its own TryDatabase call and each label is written on every pass, so
// a level without a name is blanked and never keeps the previous account's.
void ShowAccountPath(QLabel* const (&levels)[4], const QString& code, const QString& who)
{
    for (int lvl = 1; lvl <= 4; ++lvl) {
        QString name;
        const int len = AccLevelLength(lvl);
        // The size test matters because left() returns the whole string when it is shorter than
        // asked: without it a short code would be looked up again at every deeper level. With
        // level lengths of 2 and 4, for instance, "12" fills the first label and leaves the second
        // empty.
        if (!code.isEmpty() && len > 0 && code.size() >= len)
            TryDatabase(who, QString(), [&] { name = AccountName(code.left(len)); });
        levels[lvl - 1]->setText(name);
        levels[lvl - 1]->setToolTip(name);
    }
}

// With the numbers 3, 5, 9: "5" and +1 give 9, "9" and +1 stay on 9, "3" and -1 stay on 3, and the
// unlisted "7" gives 9 in either direction.
int StepTarget(const QList<int>& numbers, const QString& boxText, int direction)
{
    if (numbers.size() <= 1)
        return 0;
    bool ok = false;
    const int current = boxText.trimmed().toInt(&ok);
    // A failed toInt yields 0, so ok is tested first; otherwise an empty box would be taken for
    // voucher number 0.
    const qsizetype at = ok ? numbers.indexOf(current) : -1;
    if (at < 0)
        return numbers.last();
    return numbers[qBound<qsizetype>(0, at + direction, numbers.size() - 1)];
}

// The search moves the data set's own record from line to line, so every exit after the loop
// starts must leave it on a meaningful line: the match, or the line it came from. Whole-value
// comparison ignores case, part-value comparison does not.
void SearchArticles(db::DataSet& a, grid::GridView& grid, QLineEdit& box, QRadioButton& fromHere, bool& found,
                    bool wholeValue)
{
    // The part-value search keeps the blanks typed, since they can be what separates two columns
    // in the joined line; the whole-value search drops them on both sides of the comparison.
    const QString text = wholeValue ? box.text().trimmed() : box.text();
    if (text.trimmed().isEmpty() || !a.Active() || a.IsEmpty())
        return;
    const int back = a.RecNo();
    const int from = fromHere.isChecked() && found ? back + 1 : 1;
    static const char16_t* fields[] = {u"Acc_Code", u"Acc_Name", u"NOTE", u"BEDEH", u"BESTAN"};
    for (int row = from; row <= a.RecordCount(); ++row) {
        a.SetRecNo(row);
        QStringList values;
        for (const char16_t* f : fields) {
            const db::Field& fd = a.FieldByName(f);
            // Amounts are compared in their ToPlainString form, not in the grouped form that the
            // totals labels show.
            values << (fd.Kind() == db::FieldKind::Numeric ? fd.AsCurrency().ToPlainString() : fd.AsString());
        }
        int hit = -1;
        if (wholeValue) {
            for (int i = 0; i < values.size() && hit < 0; ++i)
                if (values[i].trimmed().compare(text, Qt::CaseInsensitive) == 0)
                    hit = i;
        } else if ((values.join(u' ') + u' ').contains(text)) {
            for (int i = 0; i < values.size() && hit < 0; ++i)
                if (values[i].contains(text))
                    hit = i;
            // The text can run across two columns and so lie in none of them: with code "101" and
            // name "Cash", "101 Cash" matches only the joined line. The account code's cell is
            // then chosen.
            if (hit < 0)
                hit = 0;
        }
        if (hit >= 0) {
            found = true;
            const int col = grid.ModelColumn(QString::fromUtf16(fields[hit]));
            // Record numbers count from 1 and model rows from 0, hence row - 1. When the grid has
            // no such column the cell is left alone, but the data set already stands on the
            // matching line.
            if (col >= 0)
                grid.setCurrentIndex(grid.model()->index(row - 1, col));
            grid.setFocus();
            // Together with found = true this makes a repeated search go on to the next match,
            // until the text is edited.
            fromHere.setChecked(true);
            return;
        }
    }
    a.SetRecNo(back);
    found = false;
    ShowMsg(kMsgNotFoundInVoucher);
    box.setFocus();
    box.selectAll();
}

// Cancelling, an empty text, an unreadable date and a Yes to the future-date question all end in
// no date, without a further message from here; only the refusal by VoucherDateRefusal shows its
// reason. The future-date question comes first, so a date can pass it and still be refused.
std::optional<QDate> AskVoucherDate(const QFont& font)
{
    QString text;
    if (!InputQueryDate(font, QStringLiteral("ورود تاريخ"), QStringLiteral("تاريخ سند را وارد نماييد"), text)
        || text.isEmpty())
        return std::nullopt;
    const QDate date = FarsiStrToDate(text);
    if (!date.isValid())
        return std::nullopt;
    if (date > sys::Clock::Today() && AskYesNo(kAskFutureDate))
        return std::nullopt;
    if (const QString refusal = VoucherDateRefusal(date); !refusal.isEmpty()) {
        ShowMsg(refusal);
        return std::nullopt;
    }
    return date;
}

// Reads the value by row through ViewValue instead of the current record, because the grid colours
// lines that are not current. The invalid QColor returned for other columns, and for zero or
// negative amounts, stands for no colour.
QColor VoucherAmountColour(const db::DataSet& ds, int row, const db::Field& f)
{
    const bool bed = f.FieldName().compare(u"BEDEH", Qt::CaseInsensitive) == 0;
    if (!bed && f.FieldName().compare(u"BESTAN", Qt::CaseInsensitive) != 0)
        return QColor();
    const Currency v = db::ValueConv::AsCurrency(ds.ViewValue(row, f.Index()));
    return v > Currency() ? QColor(bed ? Qt::darkRed : Qt::darkBlue) : QColor();
}

void PrintVoucherReport(const QString& group, int nuSanad, bool fixed)
{
    const QString name = FDM1->CreateSelectReport(group);
    // The parameter and the memo below belong to the loaded template, so loading has to come
    // first; when it fails nothing is shown.
    if (!FDM1->LoadReport(name))
        return;
    report::Report& r = FDM1->frxReport1;
    r.Params(QStringLiteral("heads")).ByName(u"NuSanad").SetAsInteger(nuSanad);
    r.SetObjectText(QStringLiteral("Name"), fixed ? QStringLiteral("  قطعي شده") : QStringLiteral("  قطعي نشده"));
    FDM1->ShowMyReport(CompanyOptions().Co_HeaderV, false);
}

// An open window is looked up by its object name, whereas a new one is opened by its form class,
// so the caller must pass a matching pair. A window that does not implement TVoucherView is still
// shown or raised, only without being given the number.
void ShowVoucherWindow(TScreenOpener* d, const QString& formClass, const QString& objectName, int mNum,
                       const std::function<QWidget*(QWidget* owner)>& make)
{
    if (d) {
        if (QWidget* w = d->FindScreen(objectName)) {
            d->BringToFront(w);
            if (auto* v = dynamic_cast<TVoucherView*>(w))
                v->LoadVoucherNumber(mNum);
            return;
        }
        TActionDef def;
        def.opening = QString::fromLatin1(kViewVoucherOpening);
        def.formClass = formClass;
        def.find = TFindKind::NoFind;
        // The number is captured by value, so the step does not depend on this call's arguments
        // still existing when the opener runs it.
        def.finish = [mNum](QWidget* w) {
            if (auto* v = dynamic_cast<TVoucherView*>(w))
                v->ViewVoucherNumber(mNum);
        };
        d->OpenScreen(def);
    } else if (QWidget* w = make(ui::MainWindow())) {
        // The window has an owner, and without the Window flag Qt would place it inside that owner
        // as a plain child. WA_DeleteOnClose frees it, since no opener looks after it here.
        w->setWindowFlag(Qt::Window, true);
        w->setAttribute(Qt::WA_DeleteOnClose);
        if (auto* v = dynamic_cast<TVoucherView*>(w))
            v->ViewVoucherNumber(mNum);
        w->show();
    }
}

// Without autoDefault off, Enter in a dialog could press the button; with Tab focus only, a mouse
// click leaves the focus in the grid or the box being worked in.
QPushButton* VoucherButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = ui::Named(new QPushButton(caption, parent), name);
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

QHBoxLayout* VoucherNoteRow(QWidget* parent, QLabel*& note)
{
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("شرح سند :"), parent));
    note = ui::Named(new QLabel(parent), "L_Note");
    note->setFrameShape(QFrame::StyledPanel);
    note->setWordWrap(true);
    row->addWidget(note, 1);
    return row;
}

// `found` is captured by reference and must live as long as the box can still change; a member of
// the window that owns the box meets this. `search` is copied into both connections.
TVoucherSearchBand BuildVoucherSearchBand(QWidget* parent, const QString& caption, bool& found,
                                          const std::function<void(bool wholeValue)>& search)
{
    TVoucherSearchBand b;
    b.layout = new QGridLayout;
    b.box = ui::Named(new QLineEdit(parent), "E_Search");
    b.whole = VoucherButton(parent, "B_F7", QStringLiteral("جستجوي مطلق F7"));
    b.part = VoucherButton(parent, "B_F8", QStringLiteral("جستجوي نسبي  F8"));
    // The two radio buttons share a parent, which makes them exclusive in Qt: when SearchArticles
    // checks "from here", "from the start" is cleared by itself.
    b.fromStart = ui::Named(new QRadioButton(QStringLiteral("از اول سند"), parent), "Rb_FromStart");
    b.fromHere = ui::Named(new QRadioButton(QStringLiteral("از محل فعلي"), parent), "Rb_FromHere");
    b.fromStart->setChecked(true);
    b.layout->addWidget(new QLabel(caption, parent), 0, 0);
    b.layout->addWidget(b.box, 0, 1, 1, 2);
    b.layout->addWidget(b.whole, 1, 1);
    b.layout->addWidget(b.part, 1, 2);
    b.layout->addWidget(new QLabel(QStringLiteral("شرايط جستجو :"), parent), 2, 0);
    b.layout->addWidget(b.fromStart, 2, 1);
    b.layout->addWidget(b.fromHere, 2, 2);
    QObject::connect(b.whole, &QPushButton::clicked, parent, [search] { search(true); });
    QObject::connect(b.part, &QPushButton::clicked, parent, [search] { search(false); });
    QObject::connect(b.box, &QLineEdit::textChanged, parent, [&found] { found = false; });
    return b;
}

TBalanceLabels BuildBalanceLabels(QWidget* parent)
{
    // The initialisers follow the order of TBalanceLabels' members (bed, bes, caption, mande,
    // taraz); all are QLabel pointers, so a change of order would compile and mix up the labels.
    TBalanceLabels l{ui::Named(new QLabel(parent), "L_TBed"), ui::Named(new QLabel(parent), "L_TBes"),
                     ui::Named(new QLabel(QStringLiteral("مانده تا تراز سند :"), parent), "L_MandeCaption"),
                     ui::Named(new QLabel(parent), "L_Mande"),
                     ui::Named(new QLabel(QStringLiteral("تــــــــراز اسـت"), parent), "L_Taraz")};
    for (QLabel* a : {l.bed, l.bes, l.mande}) {
        a->setLayoutDirection(Qt::LeftToRight);
        a->setMinimumWidth(120);
        a->setFrameShape(QFrame::StyledPanel);
    }
    l.caption->hide();
    l.mande->hide();
    // The balanced label is hidden as well, so neither state is claimed until ShowVoucherBalance
    // is called.
    l.taraz->hide();
    return l;
}

TVoucherKeyBar BuildVoucherKeyBar(QWidget* parent)
{
    TVoucherKeyBar k;
    k.bar = ui::Named(new QWidget(parent), "KeyBar");
    auto* keys = new QHBoxLayout(k.bar);
    keys->setContentsMargins(0, 0, 0, 0);
    keys->setSpacing(2);
    k.print = VoucherButton(k.bar, "K_Print", QStringLiteral("Ctrl+P = چاپ سند "));
    k.edit = VoucherButton(k.bar, "K_Edit", QStringLiteral("F4 = ويرايش"));
    k.del = VoucherButton(k.bar, "K_Delete", QStringLiteral("F3 = حذف کردن"));
    k.repeat = VoucherButton(k.bar, "K_Repeat", QStringLiteral("Ctrl+F2 = ثبت آرتيكل مجدد "));
    k.add = VoucherButton(k.bar, "K_New", QStringLiteral("F2 = اضافه کردن"));
    // This order sets the places on the strip: the first button added is the rightmost in a
    // right-to-left layout.
    for (QPushButton* b : {k.add, k.repeat, k.del, k.edit, k.print}) {
        b->setFlat(true);
        keys->addWidget(b, 1);
    }
    return k;
}

void SetUpVoucherGrid(grid::GridView& g, db::DataSet& lines, const QString& formName, const QString& layoutName,
                      const QLineEdit* numberBox, const std::function<void()>& saveLayout)
{
    g.SetColumnSummary(QStringLiteral("BEDEH"), grid::SummaryKind::Sum);
    g.SetColumnSummary(QStringLiteral("BESTAN"), grid::SummaryKind::Sum);
    g.SetFooterVisible(true);
    g.SetFilterRowVisible(true);
    // SearchArticles takes record n to be model row n - 1, which relies on the grid keeping the
    // data set's order.
    g.setSortingEnabled(false);
    g.SetDataSet(&lines);
    g.SetLayoutName(formName, layoutName);
    g.SetExportRight([] { return CanExportGrids(); });
    // The box is read when the name is asked for, so an export carries the number shown at that
    // moment; the box must therefore outlive the grid's use of it.
    g.SetExportName([numberBox] { return QStringLiteral("سند شماره ") + numberBox->text(); });
    g.SetCellTextColour(VoucherAmountColour);
    g.setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(&g, &QWidget::customContextMenuRequested, &g, [&g, saveLayout](const QPoint& p) {
        QMenu m(&g);
        m.addAction(QStringLiteral("ذخيره تنظيمات نمايش اطلاعات"), &g, saveLayout);
        m.addSeparator();
        grid::AddGridCommands(m, g);
        // For a scroll area Qt gives the menu position in the viewport's coordinates, so it is
        // mapped from the viewport and not from the grid.
        m.exec(g.viewport()->mapToGlobal(p));
    });
}

QList<int> ReadVoucherNumbers(db::Query& list, const QString& who)
{
    QList<int> numbers;
    TryDatabase(who, QString(), [&] {
        // Closing first makes Open run the query again, so vouchers added or removed since the
        // last read are taken into account.
        list.Close();
        list.Open();
        for (list.First(); !list.Eof(); list.Next())
            numbers.append(list.FieldByName(u"M_Num").AsInteger());
    });
    return numbers;
}

// An empty box does not hold the window open; only text that fails IsValidFarsiDate does.
bool VoucherDateClosable(const QLineEdit& date)
{
    if (date.text().isEmpty() || IsValidFarsiDate(date.text()))
        return true;
    ShowMsg(kMsgVoucherBadDate);
    return false;
}

// The option's text is compared exactly, so anything but "D" or "K", a lower-case letter included,
// gives 0.
int VoucherDefaultOrder()
{
    if (CompanyOptions().Sanad_DefSort == u"D")
        return 1;
    if (CompanyOptions().Sanad_DefSort == u"K")
        return 2;
    return 0;
}

// The table name is put into the SQL text because a table cannot be a bound parameter, so it must
// be program text and never user input. A result of 0 stands for an empty table and for a failed
// query alike.
int LastVoucherNumber(const QString& headTable, const QString& who)
{
    int last = 0;
    TryDatabase(who, QString(), [&] {
        last = FDM1->MSConnection1
                   .ExecScalar(QStringLiteral("SELECT coalesce(max(M_Num), 0) FROM %1 WHERE A_Num <> -1").arg(headTable))
                   .toInt();
    });
    return last;
}

// If 41 is the last voucher and is final, makeNew runs and the second call of last() gives the new
// number, say 42; if 41 is still open it is returned as it is. Nothing here reopens `heads`, so it
// must already hold the finalised state when Locate runs.
int VoucherAfterFinalising(db::Table& heads, const std::function<int()>& last, const std::function<void()>& makeNew)
{
    int n = last();
    if (heads.Locate(u"M_Num", n) && heads.FieldByName(u"Fiexd").AsBoolean()) {
        makeNew();
        n = last();
    }
    return n;
}

bool AskToUnfinalise(const QString& column, int key, const QString& who)
{
    bool reconciled = false;
    TryDatabase(who, QString(), [&] {
        db::Query q(&FDM1->MSConnection1);
        // Only the key is bound; the column name becomes part of the statement and has to be
        // program text, as the set's bankVoucher is.
        q.SetSQL(QStringLiteral("SELECT count(*) AS n FROM dbo.D_VB WHERE %1 = :Key AND Verified").arg(column));
        q.ParamByName(u"Key").SetAsInteger(key);
        q.Open();
        reconciled = q.FieldByName(u"n").AsInteger() > 0;
    });
    if (reconciled && !AskYesNo(kAskUnfinaliseReconciled))
        return false;
    return AskYesNo(kAskUnfinalise);
}

// The two ways read different arguments: a moved line is written from asNew alone, an in-place
// change from side, amount, comment and note. The caller has to keep both descriptions of the line
// in step.
bool ChangeVoucherLine(const TVoucherSet& set, qint64 id, bool moved, const TRecord& asNew, int side, Currency amount,
                       const QVariant& comment, const QString& note, const QString& who)
{
    if (moved)
        return ReplaceArticle(*set.delArticle, id, *set.newArticle, asNew, who);
    return RunOperation(*set.editArticle, InPlaceArticleRecord(id, side, amount, comment, note), who).Ok();
}

// The right is tested before any question is asked. bankKey serves only to count the reconciled
// lines; the operation itself names the voucher by mNum.
bool UnfinaliseVoucher(const TVoucherSet& set, int mNum, int bankKey, const QString& who)
{
    if (!UserAccess.DeSodereSanad) {
        ShowMsg(kMsgNoUnfinaliseRight);
        return false;
    }
    if (!AskToUnfinalise(QString::fromLatin1(set.bankVoucher), bankKey, who))
        return false;
    // The first set takes the voucher's lines off the reconciliation list (Del_VB); the
    // second set's call has no such argument.
    const TRecord rec{{QStringLiteral("M_Num"), mNum}, {QStringLiteral("Del_VB"), true}, {QStringLiteral("Msg"), 0}};
    return RunOperation(*set.unfinalise, rec, who).Ok();
}

// The set picks the operation from the voucher's number through finalise(mNum). A date text that
// cannot be read is passed on as a null S_Date, and the whole result is returned so that the
// caller can tell the outcomes apart.
TOpResult FinaliseVoucher(const TVoucherSet& set, int mNum, int aNum, const QString& dateText, const QString& who)
{
    const QDate date = FarsiStrToDate(dateText);
    const TRecord rec{{QStringLiteral("M_Num"), mNum},
                      {QStringLiteral("S_Date"), date.isValid() ? QVariant(date.startOfDay()) : QVariant()},
                      {QStringLiteral("Mes"), 0},
                      {QStringLiteral("A_Num"), aNum}};
    return RunOperation(set.finalise(mNum), rec, who);
}

// The date is not checked here; it is expected to be valid, as one returned by AskVoucherDate is.
void DateVoucher(const TVoucherSet& set, int aNum, const QDate& date, const QString& who)
{
    RunOperation(*set.setDate, TRecord{{QStringLiteral("User_Date"), date.startOfDay()}, {QStringLiteral("A_Num"), aNum}},
                 who);
}

// A closed data set gives 0 too, and Active is tested before anything is read from it.
qint64 CurrentLineId(db::DataSet& lines)
{
    return lines.Active() && !lines.IsEmpty() ? lines.FieldByName(u"ID").AsLargeInt() : 0;
}

// The keys change only after a successful Locate: with voucher 12 loaded and 99 typed but not
// found, aNum and shownNum stay as they were and the box returns to 12.
bool VoucherLocate(db::Table& heads, int mNum, int& aNum, int& shownNum, QLineEdit& box)
{
    if (!heads.Locate(u"M_Num", mNum)) {
        ShowMsg(kMsgSanadNotFound);
        // A shownNum of 0 means no voucher is loaded yet, so there is no number to put back and
        // the typed text stays.
        if (shownNum)
            box.setText(QString::number(shownNum));
        return false;
    }
    aNum = heads.FieldByName(u"A_Num").AsInteger();
    shownNum = mNum;
    box.setText(QString::number(mNum));
    return true;
}
