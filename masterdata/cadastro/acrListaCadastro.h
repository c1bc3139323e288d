#pragma once
// The list design of a register window, laid out from its DesenhoLista: the register lists'
// header box and footer, the headings in the page header or in a group band, one detail line
// or labelled block per row of the recordset, read from the row it stands on (AbreRelatorio
// puts it on the first) to its end; a group started by each new value of a key column, a
// contents entry per row. One instance per design name lives for the whole program.

#include "common/relatorio/RelatorioPadrao.h"
#include "masterdata/cadastro/Membro.h"

namespace db { class Recordset; }

class acrListaCadastro : public RelatorioPadrao {
 public:
  explicit acrListaCadastro(const Cadastro::DesenhoLista& desenho);

  // The program's one instance of the design, created at its first use.
  static acrListaCadastro& instancia(const Cadastro::DesenhoLista& desenho);

  // The recordset the next run reads (the printing window's own).
  void setRegistros(db::Recordset* rs) { rs_ = rs; }
  const Cadastro::DesenhoLista& desenho() const { return desenho_; }

  void ActiveReport_DataInitialize() override;
  void ActiveReport_ReportStart() override;
  void ActiveReport_FetchData(bool& eof) override;

 private:
  Cadastro::DesenhoLista desenho_;
  db::Recordset* rs_ = nullptr;
  report::Section* grupo_ = nullptr;  // the group band, when the design has one
  bool primeiro_ = true;              // the next row is the run's first
};
