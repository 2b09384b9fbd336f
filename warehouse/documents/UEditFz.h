#pragma once
// TFEditFz ("FEditFz", the main window's actions Edit_Factor_Masraf, Edit_Factor_Zayeat,
// Edit_Factor_Kasry): one issued consumption, waste or shortage document of the screen's
// kind (TFzViewOpen), found by its number (Enter in EdFzNu; 0 or below only with
// DeSodereSanad) or by browsing the kind's numbers above 0 (the strip "اولين", "قبلي",
// "بعدي", "آخرين", or Home, Page Down, Page Up, End). From it:
//  - the line's models, batches and serials (Shift+F6, Shift+F7, Shift+F8, the grid's
//    buttons), read from the dispatch note;
//  - the prints: the document (Ctrl+P, "F_Fz_S" with "NuFz"), its voucher (the button by
//    the voucher number: "FactorSanad" with LinkId, ActionNu, ActionKind 12-14, Num) and its
//    dispatch note (the button by its number: "Havaleh_Kala_S" with NuGhabz);
//  - a double-click on the voucher number opens the voucher review, on the dispatch note's
//    number the dispatch note's viewer (an open one is brought to the front);
//  - the note: the button beside it opens the box, the second press writes H_FZ.Note;
//  - the date: with the kind's date switch, in a year that takes changes, after the
//    question, a date inside the year (one more than two days ahead asked again) moves
//    the document and its dispatch note (dbo.Change_FZ_Date; stock short at the new date
//    refuses with kMsgFzShortStock);
//  - voiding (Delete, "ابطال    Del"): the year, the kind's delete right, the question, a
//    voucher not final, then Del_F_Fz; done or -5 close the screen;
//  - the correction (Insert, "اصلاح   Insert"): the year, the kind's edit right, a voucher
//    not final, then Create_View_FZ copies the document into a temporary one (TmpFzID) shown
//    in the grid; its lines change through the goods-line entry over
//    MsKalaExistsForEditFZ (Enter looks the code up, without quick add, a miss told with
//    "كالاي مورد نظر يافت نشد"; a letter or F2 the goods choice; F4 changes and F3 deletes a line, a line
//    keeping its unit value), the cost centre and, for a group that may, the expense
//    account (a double-click on it); each such change enables saving. Ctrl+S saves
//    (Correction_F_FZ: its voucher number, or a code with its text, the shortage codes
//    with their lists), Ctrl+P saves and prints; a save closes the screen. The temporary
//    copy goes when the screen closes.
// The branch edition never corrects or voids.

#include "core/DocumentKinds.h"
#include "platform/db/Query.h"
#include "warehouse/documents/UCorrectionWindow.h"

#include <functional>

struct TFzKind;
struct TOperation;

struct TFzViewOpen {
    Type_EditFz Edit_Fz_Kind = Type_EditFz::Ed_Fz_Masraf;
};

class TFEditFz : public TCorrectionWindow, public TLineDialogHook<TFEditFz> {
    Q_OBJECT
public:
    TFEditFz(QWidget* owner, const TFzViewOpen& open);
    ~TFEditFz() override;

    const Type_EditFz Kind;
    const TFzKind& KindInfo() const;

    qint32 FID = 0;                 // the number shown
    qint32 TmpFzID = 0;             // the correction's temporary copy
    bool CanSelectHazine = false;   // the expense account may be changed (a copy made, no failed save)
    double SelectedFzLinkID = 0;
    QString AccCode;

    db::Query MsCentres;

    QLineEdit* EdFzNu;              // "شماره فاکتور :"
    QPushButton* NavBar[4];         // "اولين", "قبلي", "بعدي", "آخرين", from the right
    QLabel *Lb_Tarikh, *Lb_GhabzNu, *Lb_SanadNu;
    QToolButton *BtnDate, *BtnPrintGhabz, *BtnPrintSanad, *BtnNote;
    ui::LookupBox* cxLookupAnbar;   // disabled while viewing
    QLabel *LbAccount, *LbRecorder, *LbNote;
    QLineEdit *Ed_Hesab, *Ed_AnbarAgent, *EdNote, *EdSearchKala;
    ui::LookupBox* LookupMH;
    QLabel *LItems, *LTmpId, *LSum;
    grid::GridView* TvKala;
    QPushButton* Sections[6];       // 0 serials, 1 batches, 2 models, 3 change, 4 delete, 5 add
    QPushButton *BtnEbtal, *BtnEslah, *BtnSave, *BtnPrint, *dxButton1;

    void ShowDocument(int number);
    bool LoadNumber();
    void Navigate(int section);      // 0 first, 1 previous, 2 next, 3 last
    void ShowLineDetail(int kind);   // 0 models, 1 batches, 2 serials
    void PrintDocument();
    void PrintVoucher();
    void PrintDispatchNote();
    void OpenVoucher();
    void OpenDispatchNote();
    void NoteButton();
    void ChangeDate();
    void Void();
    void StartCorrection();
    bool SaveCorrection(bool print);
    void ChangeAccount();
    void ChangeLine();
    void DeleteLine();
    bool Correcting() const { return TmpFzID != 0; }

    // The void's and the correction's procedures with their codes (the declared
    // operations' check reads them).
    static const TOperation& VoidOperation(Type_EditFz kind);
    static const TOperation& CorrectionOperation(Type_EditFz kind);
    // The line dialog (LineDialog()) is the warehouse documents' in its consumption mode.

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void buildScreen();
    void setKeys();
    void clearDocument();
    void numberEdited();
    bool mayChange(int member);
    bool voucherFinal();
    void refreshCopy(qint64 locateRow = 0);
    void changed();
    bool lineDialog(TLineDraft& d);
    int idFz_ = 0;
    bool correctionStarted_ = false;
    bool editing_ = false;          // F4: the line keeps its unit value
};

void RegisterFzViewScreen();
