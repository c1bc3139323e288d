#include "reports/sales/JanelasDescontos.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "platform/ui/Clock.h"
#include "platform/vb/Convert.h"
#include "reports/ListaVendedores.h"
#include "reports/sales/JanelasVendas.h"
#include "platform/widgets/CaixaData.h"
#include "platform/widgets/KitJanela.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QBoxLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>

using namespace FuncoesDiv;

frmvenRelDescVenda::frmvenRelDescVenda()
    : JanelaRelatorio({QStringLiteral("frmvenRelDescVenda"), QStringLiteral("Relatório de Descontos por Rezeza"),
                       {{"optDia", "0"}, {"optFormaPag", "0"}, {"optDpto", "0"}}, true, true,
                       QStringLiteral("Relatório de Rezeza por Período"), Verificacao::Vendas, true, false,
                       QStringLiteral("frmVenRelDescVenda")}) {
  auto* f = new QGroupBox(QStringLiteral("Filtrar por:"), this);
  f->setObjectName(QStringLiteral("Frame2"));
  auto* l = new QHBoxLayout(f);
  auto opcao = [f, l](const char* nome, const char* texto) {
    auto* r = widgets::Nomeado(new QRadioButton(QString::fromUtf8(texto), f), nome);
    l->addWidget(r);
    return r;
  };
  optDia = opcao("optDia", "Dia");
  optFormaPag = opcao("optFormaPag", "Forma de Pagamento");
  optDpto = opcao("optDpto", "Departamento");
  optDia->setChecked(true);
  corpo->addWidget(f);
  chkQuebraMes = new QCheckBox(QStringLiteral("Quebra por Mês"), this);
  chkQuebraMes->setObjectName(QStringLiteral("chkQuebraMes"));
  corpo->addWidget(chkQuebraMes);
  cmdImprime->setText(QStringLiteral("Cont&inua >>>"));
  PoeBotoes();
  // The layout's period, every time the window loads.
  tdbPeriodoIni->setTexto(QStringLiteral("01/09/2007"));
  tdbPeriodoFin->setTexto(QStringLiteral("31/10/2007"));
  Carrega();
}

relatorios::JanelaDescontos::Filtro frmvenRelDescVenda::Filtragem() const {
  if (optDia->isChecked()) return Dia;
  if (optFormaPag->isChecked()) return FormaPagamento;
  if (optDpto->isChecked()) return Departamento;
  return Nenhum;
}

bool frmvenRelDescVenda::QuebraMes() const { return chkQuebraMes->isChecked(); }

bool frmvenRelDescVenda::Consiste() {
  if (Filtragem() != Nenhum) return true;
  MensagemStatus(QString());
  return false;
}

QString frmvenRelDescVenda::Consulta() const {
  const bool oracle = strBanco == QLatin1String("Oracle");
  const QString M = MesTextoSQL(QStringLiteral("B.PED_DATA"));
  // The sale's adjustment, once per sale: each item line takes its part by its subtotal
  // (equal parts when the lines sum to zero) among the lines that meet the conditions.
  const QString parte =
      oracle ? QStringLiteral("DECODE(S.SUBT, 0, B.PED_DIFER * 1.0 / S.N, B.PED_DIFER * 1.0 * A.ITEM_SUBTOTAL / S.SUBT)")
             : QStringLiteral("IIF(S.SUBT = 0, B.PED_DIFER * 1.0 / S.N, B.PED_DIFER * 1.0 * A.ITEM_SUBTOTAL / S.SUBT)");
  const QString desconto = "(SUM(" + parte + ") + SUM(A.ITEM_DIFER))";
  const QString Q = oracle ? QStringLiteral("DECODE(SUM(A.ITEM_SUBTOTAL), 0, 1, SUM(A.ITEM_SUBTOTAL))")
                           : QStringLiteral("IIF(SUM(A.ITEM_SUBTOTAL) = 0, 1, SUM(A.ITEM_SUBTOTAL))");
  const QString V = "SUM(A.ITEM_SUBTOTAL) AS VLRBRUTO, " + desconto + " AS DESCONTO, SUM(A.ITEM_SUBTOTAL) + " + desconto +
                    " AS VLRLIQ, " + desconto + " * -100.0 / " + Q + " AS PORC";
  const QString J = "((" + NomeTabela("pedidos_itens") + "A INNER JOIN" + NomeTabela("pedidos") +
                    "B ON A.PED_NUMERO = B.PED_NUMERO AND A.PED_COMPL = B.PED_COMPL AND A.EMP_CODIGO = B.EMP_CODIGO"
                    " AND A.EST_CODIGO = B.EST_CODIGO) INNER JOIN (SELECT EMP_CODIGO, EST_CODIGO, PED_NUMERO, PED_COMPL,"
                    " SUM(ITEM_SUBTOTAL) AS SUBT, COUNT(*) AS N FROM" + NomeTabela("pedidos_itens") +
                    "WHERE ITEM_DIFER <= 0 GROUP BY EMP_CODIGO, EST_CODIGO, PED_NUMERO, PED_COMPL) S"
                    " ON S.EMP_CODIGO = A.EMP_CODIGO AND S.EST_CODIGO = A.EST_CODIGO AND S.PED_NUMERO = A.PED_NUMERO"
                    " AND S.PED_COMPL = A.PED_COMPL)";
  const QString W = " WHERE B.PED_DATA BETWEEN ? AND ?"
                    " AND B.EMP_CODIGO = ? AND B.EST_CODIGO = ? AND B.PED_TIPO = 'S' AND B.PED_DIFER <= 0"
                    " AND A.ITEM_DIFER <= 0";
  const bool mes = chkQuebraMes->isChecked();
  const QString porMes = mes ? M + QStringLiteral(", ") : QString();
  switch (Filtragem()) {
    case Dia:
      return "SELECT B.PED_DATA AS DATA, " + M + " AS MES, " + V + " FROM " + J + W +
             " GROUP BY B.PED_DATA ORDER BY B.PED_DATA";
    case FormaPagamento:
      return "SELECT " + (mes ? M + " AS MES, " : QString()) + "B.PED_FORMAPAGTO AS FORMAPGTO, C.CPR_DESCRICAO AS FPGTODESC, " +
             V + " FROM (" + J + " LEFT JOIN" + NomeTabela("cond_pagto") +
             "C ON C.EMP_CODIGO = B.EMP_CODIGO AND C.CPR_NUM = B.CPR_NUM)" + W + " GROUP BY " + porMes +
             "B.PED_FORMAPAGTO, C.CPR_DESCRICAO ORDER BY " + porMes + "C.CPR_DESCRICAO";
    case Departamento:
      return "SELECT " + (mes ? M + " AS MES, " : QString()) + "D.DEP_CODIGO AS CODDPTO, E.DEP_DESCR AS DESCDPTO, " + V +
             " FROM ((" + J + " LEFT JOIN" + NomeTabela("produtos_detalhe") +
             "D ON D.EMP_CODIGO = A.EMP_CODIGO AND D.EST_CODIGO = A.EST_CODIGO AND D.PROD_CODIGO = A.PROD_CODIGO) LEFT JOIN" +
             NomeTabela("departamentos") + "E ON E.EMP_CODIGO = D.EMP_CODIGO AND E.DEP_CODIGO = D.DEP_CODIGO)" + W +
             " GROUP BY " + porMes + "D.DEP_CODIGO, E.DEP_DESCR ORDER BY " + porMes + "E.DEP_DESCR";
    case Nenhum:
      break;
  }
  return {};
}

void frmvenRelDescVenda::Executa() {
  strSql = Consulta();
  if (!AbreConsulta(
          {DataValor(tdbPeriodoIni->text()), DataValor(tdbPeriodoFin->text()), int(intEmpresa), int(intEstab)}))
    return;
  Mostra(acrDescVenda::instancia(), static_cast<const relatorios::JanelaDescontos*>(this));
}

// ================================================================ frmvenRelClienInat

frmvenRelClienInat::frmvenRelClienInat()
    : JanelaRelatorio({QStringLiteral("frmvenRelClienInat"), QStringLiteral("Relatório de Clientes Inativos"),
                       {{"chkVendedor", "0"}}, false, true, QStringLiteral("Relatório de Clientes Inativos"),
                       Verificacao::Vendas, false, true}) {
  auto* linha = new QHBoxLayout;
  auto* rotulo = new QLabel(QStringLiteral("Estabelecimento:"), this);
  rotulo->setObjectName(QStringLiteral("Label3"));
  lblEstabelecimento = new QLabel(strEstabNome, this);
  lblEstabelecimento->setObjectName(QStringLiteral("lblEstabelecimento"));
  linha->addWidget(rotulo);
  linha->addWidget(lblEstabelecimento, 1);
  corpo->addLayout(linha);
  auto* f1 = new QGroupBox(QStringLiteral("Parâmetro"), this);
  f1->setObjectName(QStringLiteral("Frame1"));
  fraPeriodo->setObjectName(QString());
  auto* l1 = new QHBoxLayout(f1);
  auto* a = new QLabel(QStringLiteral("Clientes inativos a:"), f1);
  a->setObjectName(QStringLiteral("Label1"));
  tdbDias = new QLineEdit(f1);
  tdbDias->setObjectName(QStringLiteral("tdbDias"));
  auto* b = new QLabel(QStringLiteral("dias."), f1);
  b->setObjectName(QStringLiteral("Label2"));
  l1->addWidget(a);
  l1->addWidget(tdbDias);
  l1->addWidget(b);
  corpo->addWidget(f1);
  // The frame of the seller list, without a caption, holds the check box before the list.
  vendedores_ = new relatorios::ListaVendedores(this, true);
  cmbVendedor = vendedores_->lista();
  vendedores_->quadro()->setTitle(QString());
  chkVendedor = new QCheckBox(QStringLiteral("por Vendedor"), vendedores_->quadro());
  chkVendedor->setObjectName(QStringLiteral("chkVendedor"));
  chkVendedor->setToolTip(QStringLiteral("relatório agrupado por vendedor"));
  static_cast<QBoxLayout*>(vendedores_->quadro()->layout())->insertWidget(0, chkVendedor);
  corpo->addWidget(vendedores_->quadro());
  cmdImprime->setText(QStringLiteral("Continua >>>"));
  PoeBotoes();
  connect(chkVendedor, &QCheckBox::toggled, this, &frmvenRelClienInat::chkVendedor_Click);
  Carrega();
  chkVendedor_Click();
}

QString frmvenRelClienInat::Dias() const { return tdbDias->text(); }

void frmvenRelClienInat::chkVendedor_Click() {
  const bool marcado = chkVendedor->isChecked();
  cmbVendedor->setEnabled(marcado);
  cmbVendedor->setStyleSheet(marcado ? QStringLiteral("QComboBox { background: #FFFFFF; }")
                                     : QStringLiteral("QComboBox { background: #E0E0E0; }"));
}

bool frmvenRelClienInat::event(QEvent* e) {
  const bool r = JanelaRelatorio::event(e);
  // The seller list is read again on every activation, its first entry chosen.
  if (e->type() == QEvent::WindowActivate) vendedores_->Preenche();
  return r;
}

void frmvenRelClienInat::Executa() {
  const int dias = int(vb::Val(tdbDias->text()));
  const QVariant corte = DataValor(ui::clock().today().addDays(-dias));
  MensagemStatus(QStringLiteral("Selecionando Clientes Inativos"));
  const bool porVendedor = chkVendedor->isChecked();
  // The never-bought customers' date: a Null of the type of max(ped_emissao), so that the
  // union runs on every engine.
  const QString semData = strBanco == QLatin1String("Oracle") ? DataSQL(QString()) + QStringLiteral(" as emissao")
                                                               : QStringLiteral("cast(null as timestamp) as emissao");
  const QString ativo = QStringLiteral("(%1.cf_status = 2 or %1.cf_status = 4)");
  const QString nunca = "not exists (select z.cf_docto from" + NomeTabela("pedidos") +
                        "z where z.emp_codigo = ? and z.est_codigo = ? and z.cf_docto = a.cf_docto)";
  const QString recente = "not exists (select z.cf_docto from" + NomeTabela("pedidos") +
                          "z where z.emp_codigo = ? and z.est_codigo = ? and a.cf_docto = z.cf_docto and "
                          "z.ped_emissao >= ?)";
  const QVariantList empresa{int(intEmpresa), int(intEstab)};
  QVariantList valores;
  const bool umVendedor = porVendedor && vendedores_->Codigo() > 0;
  const QVariant vendedor = vendedores_->Codigo();
  if (!porVendedor) {
    strSql = "select a.cf_docto, a.cf_nome, a.cf_codigo, " + semData + " from" + NomeTabela("clifor") + "a where " +
             ativo.arg("a") + " and " + nunca + " group by a.cf_docto, a.cf_nome, a.cf_codigo Union All "
             "select a.cf_docto, b.cf_nome, b.cf_codigo, max(a.ped_emissao) as emissao from" + NomeTabela("pedidos") + "a," +
             NomeTabela("clifor") + "b where a.emp_codigo = ? and a.est_codigo = ? and a.cf_docto = b.cf_docto and " +
             ativo.arg("b") + " and " + recente + " group by a.cf_docto, b.cf_nome, b.cf_codigo order by cf_nome";
    valores << empresa << empresa << empresa << corte;
  } else {
    strSql = "select a.cf_docto, a.cf_nome, a.cf_codigo, b.col_codigo, b.col_nome, " + semData + " from" +
             NomeTabela("clifor") + "a," + NomeTabela("colaboradores") + "b," + NomeTabela("clifor_fat") + "c where " +
             ativo.arg("a") + " and " + nunca +
             " and c.emp_codigo = ? and c.est_codigo = ? and c.cf_docto = a.cf_docto"
             " and c.emp_codigo = b.emp_codigo and c.col_codigo = b.col_codigo" +
             (umVendedor ? QStringLiteral(" and c.col_codigo = ?") : QString()) +
             " group by a.cf_docto, a.cf_nome, a.cf_codigo, b.col_codigo, b.col_nome Union All "
             "select a.cf_docto, b.cf_nome, b.cf_codigo, c.col_codigo, c.col_nome, max(a.ped_emissao) as emissao from" +
             NomeTabela("pedidos") + "a," + NomeTabela("clifor") + "b," + NomeTabela("colaboradores") + "c," +
             NomeTabela("clifor_fat") + "d where a.emp_codigo = ? and a.est_codigo = ? and a.cf_docto = b.cf_docto and " +
             ativo.arg("b") + " and " + recente +
             " and d.emp_codigo = ? and d.est_codigo = ? and d.cf_docto = a.cf_docto"
             " and d.emp_codigo = c.emp_codigo and d.col_codigo = c.col_codigo" +
             (umVendedor ? QStringLiteral(" and d.col_codigo = ?") : QString()) +
             " group by a.cf_docto, b.cf_nome, b.cf_codigo, c.col_codigo, c.col_nome order by col_nome, cf_nome";
    valores << empresa << empresa;
    if (umVendedor) valores << vendedor;
    valores << empresa << empresa << corte << empresa;
    if (umVendedor) valores << vendedor;
  }
  if (!AbreConsulta(valores)) return;
  if (porVendedor) Mostra(acrClienInatVend::instancia(), static_cast<const relatorios::JanelaClienInat*>(this));
  else Mostra(acrClienInat::instancia(), static_cast<const relatorios::JanelaClienInat*>(this));
  MensagemStatus(QString());
}
