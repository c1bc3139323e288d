#pragma once
// The change history's report: one group per run of equal dates, one line per change with
// its version, module and text (which grows to as many lines as it needs), read from the
// in-memory list (rows from 1; columns 0 date, 1 version, 2 module, 3 text).

#include "common/relatorio/RelatorioPadrao.h"
#include "platform/xarray/XArray.h"

class acrAlteracao : public RelatorioPadrao {
 public:
  explicit acrAlteracao(const xarray::XArray* lista = nullptr);  // nullptr: xaLista

  // The program's one instance.
  static acrAlteracao& instancia();

  report::Section* GroupHeader1 = nullptr;
  report::Section* GroupFooter1 = nullptr;
  report::TextBox* fldDatas = nullptr;
  report::TextBox* fldVersao = nullptr;
  report::TextBox* fldModulo = nullptr;
  report::TextBox* fldAlteracao = nullptr;

  void ActiveReport_DataInitialize() override;
  void ActiveReport_ReportStart() override;
  void ActiveReport_FetchData(bool& eof) override;

 private:
  const xarray::XArray& lista() const;
  const xarray::XArray* lista_;
  int ultimaLinha_ = 0;  // plain ints: a list of any length is read to its end
  int linhaAtual_ = 1;
};
