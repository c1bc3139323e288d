#pragma once
// The commission by product: the window frmvenRelComisProd (a period, the type, the
// classification break with its levels and the product filter, one salesperson or all) refills
// this station's rows of spool_comissao_prod from the period's sale and returned lines and previews
// their sums with acrComissaoProdSint (per salesperson and rate) or acrComissaoProdAnal (also per
// product), each salesperson's lines optionally broken by the ticked classification levels.

#include <QHash>
#include "reports/DesenhoRelatorio.h"
#include "reports/products/JanelasProdutos.h"

class QComboBox;
class QRadioButton;
namespace relatorios {
class ListaVendedores;
}

class acrComissaoProd : public DesenhoRelatorio {
 public:
  void setJanela(const ProdutosVendidos::JanelaClassificacao* j) { janela_ = j; }

  report::Section* GroupHeader1 = nullptr;
  report::Section* GroupFooter1 = nullptr;
  // The levels' sections, department to collection (GroupHeader2..5, GroupFooter2..5).
  report::Section* cabecalhos[4] = {};
  report::Section* rodapes[4] = {};

  void ActiveReport_DataInitialize() override;
  void ActiveReport_ReportStart() override;
  void ActiveReport_FetchData(bool& eof) override;

 protected:
  acrComissaoProd(bool analitico, const QString& arquivo);

 private:
  bool ticado(int nivel) const;
  bool analitico_;
  const ProdutosVendidos::JanelaClassificacao* janela_ = nullptr;
  relatorios::PassoGrupos grupos_;
  QHash<QString, QString> descricoes_[4];  // each ticked level's descriptions by code, read at the start
  bool descricoesLidas_ = false;          // false when that read failed
};

class acrComissaoProdSint : public acrComissaoProd {
 public:
  acrComissaoProdSint();
  static acrComissaoProdSint& instancia();
};

class acrComissaoProdAnal : public acrComissaoProd {
 public:
  acrComissaoProdAnal();
  static acrComissaoProdAnal& instancia();
};

class frmvenRelComisProd : public JanelaProdutosBase {
  Q_OBJECT
 public:
  frmvenRelComisProd();

  QRadioButton* optSintetico;
  QRadioButton* optAnalitico;
  QComboBox* cmbVendedor;

 protected:
  bool PreencheListas() override;
  bool Consiste() override;
  void Executa() override;

 private:
  relatorios::ListaVendedores* vendedores_;
};
