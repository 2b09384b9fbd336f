#pragma once
// The sale stations' side of the retail invoices, for the tests and benchmarks of the back
// office: a separate program issues the invoices, so the world makes them as that program
// does, straight on the year database as the superuser. What it makes:
//   a warehouse "101" holding goods "R1", "R2", "R3" (stock brought in by a receipt), a
//   store cash box on the cash account 10100001, a station "S1", a cashier "C1", a work
//   schedule with one slot, and shifts of the slot;
//   an invoice: the header with its sums, its lines, its dispatch note through the stock
//   writer (Move_Kind and Doc_Kind 'RAV', the header's Nu_Havaleh), its additions and
//   deductions, its money lines (cash on the store cash box, cheques, card lines with the
//   card's deduction committed by the invoice, Pos_RID), no voucher (WithSaveSanadForosh
//   false);
//   a return paid out: a sale-return invoice, its receipt (Move_Kind 'RAVB') and the
//   payment (Pos_BVajh);
//   the money a cashier declares for a shift (Pos_ShiftVajh).
//
//   qxtest::CompanyWorld w(QStringLiteral("shifts"));
//   qxtest::RetailWorld r(w);
//   const int shift = r.Shift(r.Slot("08:00:00", "16:00:00"), QDate(2024, 5, 10));
//   const int rId = r.Issue({.shift = shift, .lines = {{"R1", 2, 1000}}, .cash = 2000});

#include "tests/company/CompanyWorld.h"

#include <QDate>
#include <QList>
#include <QString>

namespace qxtest {

class RetailWorld {
public:
    struct Line {
        QString kCode;
        double qty = 1;
        double price = 0;
        double discount = 0;   // the line's discount
    };
    struct Invoice {
        int shift = 0;
        QString station = QStringLiteral("S1"), cashier = QStringLiteral("C1");
        QList<Line> lines;
        double cash = 0;                        // on the store cash box
        double cheque = 0;                      // one cheque line
        double card = 0;                        // a card line, and the card's deduction
        double addition = 0, deduction = 0;     // one item each (D_OU_Ravudu)
        QDate date = QDate(2024, 5, 10);
        QString cashAccount = kCashAccount;     // the store cash box of the cash line
        double tax = 0, unTakhfif = 0;          // the invoice's tax and overall discount
    };

    // Makes the world's stations, goods and cash box once on w (a chart of accounts too).
    explicit RetailWorld(CompanyWorld& w);

    static inline const QString kCashAccount = QStringLiteral("10100001");
    static inline const QString kCard = QStringLiteral("CARD-1");

    // A schedule from..to with one slot az-ta; the slot's Row_Id.
    int Slot(const QString& az, const QString& ta, QDate from = QDate(2024, 3, 20), QDate to = QDate(2025, 3, 20));
    // The shift of the slot on the day; its PSh_ID.
    int Shift(int slot, QDate day);
    // Issues the invoice as a station does; its R_ID.
    int Issue(const Invoice& inv);
    // A return of qty of goods kCode paid out at the station in the shift; its Pos_BVajh row.
    int PayReturn(int shift, const QString& kCode, double qty, double price, const QString& station = QStringLiteral("S1"),
                  const QString& cashier = QStringLiteral("C1"));
    // The cashiers' money on the chart: the cash-box heading 1010 with a second store cash
    // box on kCashAccount2, the cashiers' heading 1030 with the accounts of cashier "C1"
    // (kCashierAccount) and of a second cashier "C2" (kCashierAccount2), and a second
    // station "S2". Once, after the constructor.
    void Money();
    static inline const QString kCashAccount2 = QStringLiteral("10100003");
    static inline const QString kCashierAccount = QStringLiteral("10300001");
    static inline const QString kCashierAccount2 = QStringLiteral("10300002");
    // The settlement's accounts, once, after Money(): goods headings for the detail mode
    // (sales 6020, line discounts 6030, returns 6040), the overall discounts, the tax, a
    // party 10200001, the cashiers' surpluses and shortages (1040, C1's 10400001) and the
    // notes receivable (1050, 10500001); the sales posted line by line.
    void Postings();
    // The closing row of the station and cashier in the shift (Pos_ShiftD), as the closing
    // writes it; with its voucher numbers when posted.
    void Close(int shift, const QString& station = QStringLiteral("S1"), const QString& cashier = QStringLiteral("C1"),
               bool posted = false);
    // The money the cashier declares for the shift on the account.
    void Declare(int shift, double amount, const QString& account = kCashAccount, const QString& station = QStringLiteral("S1"),
                 const QString& cashier = QStringLiteral("C1"));

private:
    int value(const QString& sql);
    // A temporary document of the lines, issued by the stock writer; the note's number.
    int stock(const QList<Line>& lines, bool in, const QString& moveKind, const QString& docKind, int docId, int docNo,
              QDate date);
    CompanyWorld& w_;
    int nextNumber_ = 1;
};

}  // namespace qxtest
