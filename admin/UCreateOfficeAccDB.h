#pragma once
// _CreateOfficeAccDB: makes a new company with its first fiscal year. The database
// server cannot create a database inside a function, so this is a program-side
// procedure with the parameters and result codes the company-creation dialog expects:
//
//  1. the template file (Base_Db_Path) names the kind of database ("company") whose
//     scripts beside it build the empty fiscal-year database; its template database (named
//     after the file) is built, or built again when the scripts changed;
//  2. the company's database NewDb_Name and its first fiscal-year database
//     NewDb_Name_<Co_Sal> are made as copies of the template;
//  3. both get their rights (the company's group and the installation logins may
//     connect), and the first user "5000" of the year database gets the administrator's
//     scrambled login name and the server's one-way hash of the password;
//  4. the master function RegisterNewCompany writes the Company, Co_Options, Co_POptions
//     and Years rows and makes them the active company and year, in one transaction.
//  Whatever fails undoes the steps before it: no database and no master row is left.
//
// RETURN_VALUE: the new Co_Id (1 or more); -7 the master data cannot be read; -15 the
// company cannot be registered; -30 a database cannot be made or prepared; -60 the
// template file or its template database is faulty; -120 the server has no room for the
// new databases. A lost connection to the master database is raised as db::Error.

#include "platform/db/Connection.h"
#include "platform/db/Field.h"

class TCreateOfficeAccDB {
public:
    TCreateOfficeAccDB();

    // The parameters, by the names the dialog sets: Base_Db_Path, NewDb_Name, Co_Name,
    // NewDb_Ver, LastQXPatch, lastDBPatch, AccountingKind, Arzesh_Kind, Co_NCode,
    // Co_PostalCode, Co_TAx, Co_Tel1, Co_Tel2, Co_Fax, Co_ProvinceName, Co_RegionName,
    // Co_CityNAme, IsModelInApp, IsExpInApp, IsSerialInApp, IsBranchInApp, Co_Add1, Co_www,
    // Co_Email, Co_Logo, Co_Sal, Sal_BDate, Sal_EDate, Sal_Name, AdminUName, AdminUPass.
    db::ParamList& Params() { return params_; }
    db::Param& ParamByName(QStringView name) { return params_.ByName(name); }
    // Runs the creation on a connection to the master database as the server's superuser
    // (creating databases is the server computer's work: TFDM0::ConfigureServerAdmin).
    void ExecProc(db::Connection& master);
    int ReturnValue() const { return result_; }
    void Close() { result_ = 0; }

    // The year database a creation makes: "<name>_<year>".
    static QString YearDatabaseName(const QString& newDbName, int year);
    // The template database a template file stands for (tests add a prefix of their own).
    static QString TemplateDatabaseName(const QString& templateFile);
    static QString& TemplateDbPrefix();
    // Builds the template database of a template file when it is missing or its scripts
    // changed (as the superuser of `admin`; nobody else may connect to it); false (with the
    // reason in `why`) when the file or the scripts are faulty.
    static bool EnsureTemplateDatabase(db::Connection& admin, const QString& templateFile, QString* why = nullptr);

private:
    int run(db::Connection& master);
    db::ParamList params_;
    int result_ = 0;
};
