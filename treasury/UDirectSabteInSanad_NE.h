#pragma once
// TFDirectSabteInSanad_NE ("اصلاح عمليات حسابداري خودکار"): one posted direct operation
// changed and posted again. The automatic-postings viewer (ledger/UView_DirectInsanad.h)
// gives it the posting by name: the fields below, the kind's page of Notebook1, the kind's
// preparation routine (false, after the refusal, when the user may not post the kind anew:
// the viewer then shows no editor) and the page's controls. Saving deletes the posting
// (Del_DirectSanad;1) and posts it again (Sabte_DirectInSanad;1) in one unit of work: into
// its own voucher under its own number (Ctrl+S, which closes the editor after a posting),
// with the print (Ctrl+P), or into a voucher the user names (Ctrl+Shift+S). A refused
// deletion posts nothing and a refused posting leaves the old one as it was; the editor
// then stays open with what was typed.

#include "treasury/UDirectSabteInSanad.h"

class TFDirectSabteInSanad_NE : public TDirectEntry {
    Q_OBJECT
    Q_PROPERTY(int SelectedSanad MEMBER SelectedSanad)
    Q_PROPERTY(int SelectedNu MEMBER SelectedNu)
    Q_PROPERTY(QString DPrice MEMBER DPrice)
    Q_PROPERTY(int FormKind READ formKind WRITE setFormKind)
    Q_PROPERTY(QString DKind MEMBER DKind)
    Q_PROPERTY(int DNU MEMBER DNU)
public:
    explicit TFDirectSabteInSanad_NE(QWidget* owner = nullptr);

    int SelectedSanad = 0;   // the voucher's M_Num that holds the posting
    int SelectedNu = 0;      // the number it is posted under again
    QString DPrice;          // the posted amount
    QString DKind;           // the posted row's kind and number, to delete it
    int DNU = 0;

    Q_INVOKABLE bool CreateHazineDetail();
    Q_INVOKABLE bool CreateDaramadDetail();
    Q_INVOKABLE bool CreateSandoghBankDetail();
    Q_INVOKABLE bool CreateBankSandoghDetail();
    Q_INVOKABLE bool CreateBankToBankDetail();
    Q_INVOKABLE bool CreateSandoghDetail();
    Q_INVOKABLE bool CreateHtoHDetail();

    void Save(TSavePath path) override;

protected:
    void FormShow() override;
    Currency AddBack(const QString& account) const override;

private:
    int formKind() const { return int(Kind()); }
    void setFormKind(int k) { kind_ = KindOfFormDirectSabtInSanad(k); }
    QString postedCredit_;   // the credited account as the posting had it
};

void RegisterDirectSabteInSanadEditor();
