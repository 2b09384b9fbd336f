#pragma once
// TFLessMojodi ("مشاهده ليست کالاهايي که کسري موجودي دارند"): the read-only list a document
// screen shows after the server refused to issue, delete or correct a document because
// stock (of goods, a model, a colour, an expiry batch, a serial) or the balance of a bank
// or an account would fall short; it also shows the last sales or purchases of a goods
// item, its purchase-price trend, and the goods of an outside supplier without an
// agreement. One kind (Less_Type) chooses the hidden page, its grid and what it reads.
//
// A document screen calls it in one of two ways. The one routine:
//
//   TLessMojodiCall c;
//   c.kind = TLessMojodiKind::LK_OnDel;               // after Del_ResidAnbar's -3
//   c.stored = TStoredShortage::ResidAnbar;
//   c.number = nuResid;
//   const TLessMojodiAnswer a = ShowLessMojodi(this, c);
//
// gives the modal result, the colour box and the short goods (A_Code, K_Code) read after
// the window closed, a database error logged and shown. Or the window itself, as its
// fields are named:
//
//   TFLessMojodi f(this);
//   f.Less_Type = TLessMojodiKind::LK_OnForosh;
//   f.TempId = tmpId;
//   f.Rz_ChangeColor->setVisible(true);              // the invoice screens
//   if (f.ShowModal() == mrOk && f.Rz_ChangeColor->isChecked()) ... f.ShortGoods() ...
//
// ShowModal opens the kind's result before the window shows: a database error (a missing
// function, a wrong statement) is raised to the caller. Kinds 5 to 14 show the call of a
// deletion or correction function: SetStoredDocument writes it from the stored document's
// kind and number (the function named by the kind's letter, the numbers bound), or the
// caller sets MsLessOnDel / MsLessOnCorrection's statement itself (program text, every
// value bound as a parameter). The history kinds read the fiscal year chosen in the
// window's year box. All results stay open until the window is freed.

#include "core/UBaseForm.h"
#include "platform/db/Query.h"
#include "platform/widgets/Forward.h"

#include <QList>
#include <QString>
#include <optional>
#include <utility>

// What the window shows, in this order (the ordinal is the kind's value). The letter after
// the first L or S names what is short: K goods, M model, C colour, E expiry batch, S
// serial; OnForosh before an issue, OnDel deleting a stored document, OnCorrection
// correcting one; SK_ the histories of one party (OtO) or all (OtA).
enum class TLessMojodiKind : quint8 {
    LK_OnForosh, LM_OnForosh, LC_OnForosh, LE_OnForosh, LS_OnForosh,
    LK_OnDel, LM_OnDel, LC_OnDel, LE_OnDel, LS_OnDel,
    LK_OnCorrection, LM_OnCorrection, LC_OnCorrection, LE_OnCorrection, LS_OnCorrection,
    SK_ForoshOtO, SK_KharidOtO, SK_BForoshOtO, SK_BKharidOtO, SK_ForoshOtA, SK_KharidOtA, SK_BForoshOtA, SK_BKharidOtA,
    LK_MBank_O_CSC, LK_MBank_O_PVajh, SK_PishFactorOtA, SK_PishFactorOtO, K_FlowPrice, K_Booth
};

// The stored document of kinds 5 to 14, by the name its shortage functions carry: a
// receipt to delete (ResidAnbar); a receipt or dispatch note corrected, or an invoice
// issued on it (R, H); an invoice (FO sale, KH purchase, BFO sale return, BKH purchase
// return: KH and BFO also deleted) or a consumption document (FZ) corrected.
enum class TStoredShortage { None, ResidAnbar, R, H, FO, KH, BFO, BKH, FZ };

// The name of the shortage function of a deletion or correction kind and a stored
// document ("LessM_OC_H"); empty when the kind is no such kind or that document has no
// function of that family (a dispatch note is not deleted through one).
QString StoredShortageFunction(TLessMojodiKind kind, TStoredShortage doc);

// The shortage list of a stored document's deletion refused with -3 (goods), -6 (models),
// -7 (colours), -8 (batches) or -9 (serials); nullopt for any other code.
std::optional<TLessMojodiKind> DeletionShortageKind(int code);

// The window's caption a kind sets (kinds 0 to 4, 27, 28); empty for the others.
QString LessMojodiCaption(TLessMojodiKind kind);

inline const QString kLessMojodiTitle = QStringLiteral("مشاهده ليست کالاهايي که کسري موجودي دارند");
inline const QString kMsgLessMojodiNoYear = QStringLiteral("امکان اتصال به داده هاي مربوط به سال قبل وجود ندارد");

class TFLessMojodi : public TQxDialog {
    Q_OBJECT
public:
    explicit TFLessMojodi(QWidget* owner = nullptr);
    ~TFLessMojodi() override;

    // Inputs, by kind: TempId 0-4, 10-14, 28; K_Code 15-22, 25-27; T_Code 15-18, 26;
    // Tmp_CSC_ID 23; Tmp_VajhID 24.
    TLessMojodiKind Less_Type = TLessMojodiKind::LK_OnForosh;
    qint32 TempId = 0;
    QDate DocDate;                 // 0-4: the document's date (empty: the temporary header's)
    QString K_Code;
    QString T_Code;
    qint32 Tmp_CSC_ID = 0;
    qint32 Tmp_VajhID = 0;

    // The results, by kind: 0-4 MsLessMojodi; 5-9 MsLessOnDel and 10-14 MsLessOnCorrection
    // (the caller's statements); 15-22, 25, 26 MsRepSale; 23, 24 Ms_LessBank_Mojodi;
    // 27 MSKFlowPrice; 28 MSKBooth.
    db::Query MsLessMojodi, MsLessOnDel, MsLessOnCorrection, MsRepSale, Ms_LessBank_Mojodi, MSKFlowPrice, MSKBooth;

    // Widgets, by their names.
    QStackedWidget* PageControl;
    QCheckBox* Rz_ChangeColor;   // "مشاهده کالاها با رنگ متفاوت در فاکتور", hidden until an invoice screen shows it
    QComboBox* CX_Years;         // the history page's fiscal year: item data Year_Id
    QLabel* L_Years;
    QPushButton* B_Back;

    // Writes the statement of a deletion or correction kind (Less_Type 5 to 14) from the
    // stored document and its number; a correction also reads TempId, the temporary
    // document of the corrected lines. False, nothing written, when the kind has no
    // function for that document.
    bool SetStoredDocument(TStoredShortage doc, qint32 number);

    // Opens the kind's result and shows the window modally: OK when left by the back
    // button or Esc, cancel by the window's close box. Raises a database error.
    int ShowModal();

    // The grid of a kind's page (the history kinds share one); null above 28.
    grid::GridView* KindGrid(TLessMojodiKind kind) const;
    // The page's name of a kind ("TbLK_OnForosh"); empty above 28.
    static QString KindPage(TLessMojodiKind kind);
    // The short goods of the open result of kinds 0 to 4: (A_Code, K_Code), in its order.
    QList<std::pair<QString, QString>> ShortGoods() const;
    // The connection the history kinds read: the company's, or the spare one on another
    // fiscal year's database.
    db::Connection* ActiveYearsConnection() const { return activeYears_; }

    // Published handlers.
    void CX_YearsChange();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    // The first showing: wide enough for the page's columns, tall enough for the history's
    // eight rows, where it stands.
    void FormShow() override;

public slots:
    void reject() override;

private:
    bool history() const;
    void fillYears();
    void switchYear(int year);
    void showKind();
    db::Query* kindQuery();

    db::Query MsYears;
    db::Connection* activeYears_ = nullptr;
    int shownYear_ = 0;          // the year whose database the history reads
    bool ownsSpare_ = false;     // the window connected the spare connection
    QList<grid::GridView*> grids_;
};

// One showing as a document screen asks for it: the kind and its input.
struct TLessMojodiCall {
    TLessMojodiKind kind = TLessMojodiKind::LK_OnForosh;
    qint32 tempId = 0;                              // 0-4, 10-14, 28
    QDate date;                                     // 0-4: the document's date (empty: the temporary header's)
    TStoredShortage stored = TStoredShortage::None; // 5-14
    qint32 number = 0;                              // 5-14: the stored document's number
    QString goods, party;                           // K_Code 15-22, 25-27; T_Code 15-18, 26
    qint32 chequeDocument = 0;                      // 23
    qint32 moneyDocument = 0;                       // 24
    QString caption;                                // empty: the window's own
    bool colourBox = false;                         // kind 0 of the invoice screens
};

struct TLessMojodiAnswer {
    int result = 0;                                 // mrOk, mrCancel; 0 after a database error
    bool changeColour = false;                      // the colour box ticked
    QList<std::pair<QString, QString>> shortGoods;  // kinds 0-4: (A_Code, K_Code)
};

// Creates the window owned by `owner`, gives it the call, shows it modally and reads what
// the caller needs after it closed. A database error is logged and shown.
TLessMojodiAnswer ShowLessMojodi(QWidget* owner, const TLessMojodiCall& call);

// Gives the document issue (core/UDocumentIssue.h) its shortage list: of the kinds asked
// (0 to 4, by the temporary document) the first whose function has rows for the document,
// else the first kind; for the kinds of a stored document its statement.
void RegisterIssueShortageList();
