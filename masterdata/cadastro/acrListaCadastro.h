#pragma once
// The list design of a register window: the family's page header and footer, one heading
// per column and one detail line per row of the window's recordset, read from the row it
// stands on (AbreRelatorio puts it on the first) to its end. One instance per design name
// lives for the whole program.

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
};
