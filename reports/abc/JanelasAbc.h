#pragma once
// The ABC-curve windows: the general customer curve over two periods, the same by seller,
// the customer curve of one period and the product curve over two periods. Each is a
// JanelaRelatorio with its own period frame (the previous period beside the current one),
// date checks and, for the customer curves, the cut; each runs CurvaAbc with its variation
// and hands its design the window as CurvaAbc::JanelaCurva.

#include "reports/JanelaRelatorio.h"
#include "reports/abc/CurvaAbc.h"

class CaixaNumero;
class QComboBox;
class QGroupBox;
class QRadioButton;

class JanelaAbc : public JanelaRelatorio, public CurvaAbc::JanelaCurva {
  Q_OBJECT
 public:
  QString PeriodoIni() const override { return JanelaRelatorio::PeriodoIni(); }
  QString PeriodoFin() const override { return JanelaRelatorio::PeriodoFin(); }
  QString Corte() const override;

  CaixaData* tdbPerIni = nullptr;  // the previous period (none in the one-period curve)
  CaixaData* tdbPerFin = nullptr;
  CaixaNumero* tdbCorte = nullptr;  // the cut (customer curves)
  QGroupBox* Frame2 = nullptr;
  QRadioButton* optMaior = nullptr;
  QRadioButton* optMenor = nullptr;
  QRadioButton* optIgual = nullptr;

  // The chosen comparison and the cut value (0 when the box is empty).
  CurvaAbc::Comparacao Comparacao() const;
  double ValorCorte() const;

 protected:
  // `anterior`: the frame holds the previous period too; `corte`: the cut and its options.
  JanelaAbc(Perfil perfil, bool anterior, bool corte);
  // The frame's and the options' place in the layout (the seller frame goes between them).
  void PoeCorte();
  bool Consiste() override;
  // The lines of the run are in adoRSRelatorio: the empty result's message, else the preview.
  void Previa(report::Report& desenho);
  // Ends a run whose query could not be opened (abretabela has told).
  void Interrompe();
  // The customer pass for one period of this window.
  CurvaAbc::Passe PasseAbc(bool anterior) const;
};

class frmvenRelAbcGeral : public JanelaAbc {
  Q_OBJECT
 public:
  frmvenRelAbcGeral();

 protected:
  void Executa() override;
};

class frmvenRelAbcGeralVend : public JanelaAbc {
  Q_OBJECT
 public:
  frmvenRelAbcGeralVend();

  QGroupBox* fraVendedor = nullptr;
  QComboBox* cmbVendedor = nullptr;

 protected:
  bool PreencheListas() override;
  bool Consiste() override;
  void Executa() override;
};

class frmvenRelAbcMes : public JanelaAbc {
  Q_OBJECT
 public:
  frmvenRelAbcMes();

 protected:
  void Executa() override;
};

class frmvenRelAbcGeralProd : public JanelaAbc {
  Q_OBJECT
 public:
  frmvenRelAbcGeralProd();

 protected:
  void Executa() override;
};

namespace RelatoriosAbc {
// Registers the four windows' factories (the sales program's RegistraFormularios calls it).
void RegistraFormularios();
}  // namespace RelatoriosAbc
