#pragma once
// The report windows that condense a period through a per-station work table before the
// preview: sales by payment condition (frmvenRelPagto, spool_pagto) and the half-year
// sales per seller and customer (frmvenRelSemestrais, spool_vendas). The station's rows are
// replaced in one transaction, so a failed fill leaves them as they were, and they are
// removed again after the preview.

#include "reports/JanelaRelatorio.h"
#include "reports/sales/acrVendaFormaPagto.h"
#include "reports/sales/acrVendasSemestrais.h"

class CaixaMascara;
namespace relatorios {
class ListaVendedores;
}
class QCheckBox;
class QComboBox;
class QRadioButton;

class frmvenRelPagto : public JanelaRelatorio, public relatorios::JanelaFormaPagto {
  Q_OBJECT
 public:
  frmvenRelPagto();
  QString PeriodoIni() const override { return JanelaRelatorio::PeriodoIni(); }
  QString PeriodoFin() const override { return JanelaRelatorio::PeriodoFin(); }
  bool QuebraVendedor() const override;
  bool UmVendedor() const override;

  QComboBox* cmbVendedor;
  QCheckBox* chkQuebrar;

 protected:
  bool PreencheListas() override;
  bool Consiste() override;
  void Executa() override;

 private:
  void Relatorio();
  relatorios::ListaVendedores* vendedores_;
};

// The half-year window: a first month ("mm/yyyy"), value or quantity, a customer group and
// a seller; its own month box stands in place of the period.
class frmvenRelSemestrais : public JanelaRelatorio, public relatorios::JanelaSemestral {
  Q_OBJECT
 public:
  frmvenRelSemestrais();
  bool PorValor() const override;
  bool PorQuantidade() const override;
  QString Grupo() const override;
  QString MesInicial() const override;

  CaixaMascara* tdbMes;  // objectName tdbPeriodoIni
  QRadioButton* optValor;
  QRadioButton* OptQtde;
  QComboBox* cmbGrupos;
  QComboBox* cmbVendedor;

  // Replaces the station's rows of spool_vendas with the six months from (mes, ano), in one
  // transaction; a failure raises and leaves them as they were.
  void PreencheSemestre(int mes, int ano);

 protected:
  bool PreencheListas() override;
  bool Consiste() override;
  void Executa() override;
};

