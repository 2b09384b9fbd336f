#pragma once
// The client of the local tax service (a web service on the company's own network that
// speaks to the tax system): JSON over HTTP, each call waiting for its answer (user input
// is held back meanwhile), 120 s at most.
//
//   net::TTaxMmemory tax(FDM0->VoskTaxServiceURL, FDM0->VoskTaxServicePort, FDM0->AcitveDbName);
//   QString text;
//   tax.GetEconomicinformation(code, text);   // the answer as a person reads it
//
// There is no built-in address: with the company's setting empty a call fails as one to
// an invalid address.

#include <QString>
#include <QUrl>

namespace net {

inline constexpr int kTaxServiceTimeoutMs = 120000;

// What the tax system knows of an economic code, as the service answers it.
struct TEconomicInfo {
    QString nameTrade, taxpayerType, taxpayerStatus, postalcodeTaxpayer, addressTaxpayer;
};

class TTaxMmemory {
public:
    // url: the service's address ("http://host" or "host"), port: its port (empty keeps
    // the address's own); yearDbName: the active year database's name, which the service
    // is told on every call.
    TTaxMmemory(const QString& url, const QString& port, const QString& yearDbName,
                int timeoutMs = kTaxServiceTimeoutMs);

    const QUrl& BaseUrl() const { return base_; }

    // GET api/Tools/get-Economic-information for the code, as typed. `text` receives the
    // answer for the person: the taxpayer's name, kind, status, postal code and address
    // on lines of their own; "خطای عدم ارتباط" and the cause the service gave when it
    // found nothing; empty for an empty answer; "Error: …" when the request failed.
    // True when the service answered with the taxpayer's data.
    bool GetEconomicinformation(const QString& economicCode, QString& text);

    // The answer's text for a body the service gave (exposed for the tests of its wording).
    static QString AnswerText(const QByteArray& body, bool* found = nullptr);

private:
    QUrl base_;
    QString yearDb_;
    int timeoutMs_;
};

} // namespace net
