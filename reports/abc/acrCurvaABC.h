#pragma once
// The ABC-curve designs over this station's work tables. The customer designs print one line
// per head or branch line of spool_curvabc_mes with the share of the period's total
// (acrCurvaABCGeral, acrCurvaABCMes) or of the seller's (acrCurvaABCGeralVend, one block per
// seller with its heading, footer and contents entry), the running total and average of the
// head lines, and beside each head line its previous period's rank, share and change, looked
// up in spool_curvabc_mes_02 (not in the one-period curve). acrCurvaABCGeralProd prints
// spool_curvabc_produto with both periods' figures and the column sums. Each reads its
// window's period (and cut) through CurvaAbc::JanelaCurva.

#include "reports/DesenhoRelatorio.h"
#include "reports/abc/CurvaAbc.h"

class DesenhoAbc : public DesenhoRelatorio {
 public:
  void setJanela(const CurvaAbc::JanelaCurva* j) { janela_ = j; }

  report::Label* lblPeriodo = nullptr;
  report::Label* lblCorte = nullptr;

 protected:
  DesenhoAbc(const QString& titulo, const QString& caption, const QString& arquivo);
  // The family's start and the establishment; then the period (and cut) lines. False when
  // the establishment could not be read (the rest is skipped).
  bool InicioAbc();
  // "Período:" with lblPeriodo and, when asked, "Parâmetro de corte:" with lblCorte.
  void LinhaPeriodo(report::Section& s, bool corte);

  const CurvaAbc::JanelaCurva* janela_ = nullptr;
};

// The customer curves; what differs is data.
class acrCurvaABCClientes : public DesenhoAbc {
 public:
  report::Section* GroupHeader1 = nullptr;
  report::Section* GroupFooter1 = nullptr;
  report::Section* GroupHeader2 = nullptr;  // the period, around the seller blocks
  report::Section* GroupFooter2 = nullptr;
  report::Label* lblVendedor = nullptr;

  void ActiveReport_DataInitialize() override;
  void ActiveReport_ReportStart() override;
  void ActiveReport_FetchData(bool& eof) override;

 protected:
  struct Modelo {
    bool porVendedor = false;      // shares of the seller's total, a block per seller
    bool anterior = true;          // the previous-period columns
    int caracteresAnterior = 18;   // of clifor, to find the previous line
    bool telefoneInteiro = false;  // else the mask's last 9 characters
  };
  acrCurvaABCClientes(const QString& titulo, const QString& caption, const QString& arquivo, const Modelo& m);

 private:
  void AbreVendedor(int vendedor);
  void PreencheRodape();

  Modelo m_;
  CurvaAbc::Anteriores anteriores_;  // the previous period's lines, read at report start
  bool comAnteriores_ = false;
  QHash<int, CurvaAbc::TotalVendedor> totaisVendedores_;  // by seller, read at report start
  double todo_ = 0;  // the period's or the seller's total
  double acumulado_ = 0;
  double vendas_ = 0;
  bool bloco_ = false;
  int vendedor_ = 0;
  // The footer of a seller block prints after the next seller's first line was fetched.
  struct Rodape {
    QString total, media;
  } atual_, fechado_;
  bool pendente_ = false;
};

class acrCurvaABCGeral : public acrCurvaABCClientes {
 public:
  acrCurvaABCGeral();
  static acrCurvaABCGeral& instancia();
};

class acrCurvaABCGeralVend : public acrCurvaABCClientes {
 public:
  acrCurvaABCGeralVend();
  static acrCurvaABCGeralVend& instancia();
};

class acrCurvaABCMes : public acrCurvaABCClientes {
 public:
  acrCurvaABCMes();
  static acrCurvaABCMes& instancia();
};

class acrCurvaABCGeralProd : public DesenhoAbc {
 public:
  acrCurvaABCGeralProd();
  static acrCurvaABCGeralProd& instancia();

  report::Section* GroupHeader1 = nullptr;
  report::Section* GroupFooter1 = nullptr;

  void ActiveReport_DataInitialize() override;
  void ActiveReport_ReportStart() override;
  void ActiveReport_FetchData(bool& eof) override;
};
