// The customer register's billing data per company and establishment (clifor_fat).

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/shell/Janelas.h"
#include "customers/CadastroCliFor.h"
#include "customers/CaixaMascara.h"
#include "customers/Clientes.h"
#include "customers/frmccrClientes.h"
#include "customers/CamposCliFor.h"
#include "platform/widgets/CaixaTipada.h"
#include "platform/ui/Clock.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSignalBlocker>

using namespace FuncoesDiv;
using namespace clientes_p;

namespace {

QVariant codigoEscolhido(const QComboBox* c) {
  return c->currentIndex() < 0 ? QVariant(QMetaType(QMetaType::Int)) : c->currentData();
}
QVariant codigoEscolhido(const QListWidget* l) {
  return l->currentItem() ? l->currentItem()->data(Qt::UserRole) : QVariant(QMetaType(QMetaType::Int));
}
void escolhe(QComboBox* c, const QVariant& codigo) {
  const QSignalBlocker b(c);
  c->setCurrentIndex(codigo.isNull() ? -1 : Janelas::BuscaItemDataCombo(c, codigo.toInt()));
}
void escolhe(QListWidget* l, const QVariant& codigo) {
  l->setCurrentRow(codigo.isNull() ? -1 : Janelas::BuscaItemDataLista(l, codigo.toInt()));
}

}  // namespace

void frmccrClientes::limpaFaturamento() {
  for (QLineEdit* e : {TdbComp, tdbVend, tdbNivel, TdbPag, tdbCP}) e->clear();
  for (QLineEdit* e : {tdbDescFinan, tdbcomissao, tdbDias}) e->setText(QStringLiteral("0"));
  optProtesto1->setChecked(true);
  for (QComboBox* c : {cmbVendedor, CmbComprador, cmbConvenio}) {
    const QSignalBlocker b(c);
    c->setCurrentIndex(-1);
  }
  for (QListWidget* l : {lstCondicoes, lstCondPag}) {
    const QSignalBlocker b(l);
    l->setCurrentRow(-1);
  }
  for (QRadioButton* o : optForma) {
    o->setAutoExclusive(false);
    o->setChecked(false);
    o->setAutoExclusive(true);
  }
  MensagemStatus(QString());
}

void frmccrClientes::PreencheFaturamento() {
  const std::optional<int> estab = estabEscolhido();
  if (!estab) {
    semEstabelecimento();
    limpaFaturamento();
    return;
  }
  const int emp = Clientes::EmpresaDoCodigo(*estab);
  const int est = Clientes::EstabDoCodigo(*estab);
  auto colaboradores = [&](QComboBox* c, const char* status) {
    strSql = QStringLiteral("select col_codigo, col_nome from ") + NomeTabela(QStringLiteral("colaboradores")) +
             QStringLiteral(" where emp_codigo = ? and col_status = ? order by col_nome");
    if (!abretabela(adoRSAux, strSql, cnnBanco, 1, {emp, QString::fromLatin1(status)})) return false;
    {
      const QSignalBlocker b(c);
      c->clear();
      for (; !adoRSAux.Eof(); adoRSAux.MoveNext()) c->addItem(NuloTexto(adoRSAux.value(1)), NuloNumero(adoRSAux.value(0)));
    }
    c->setCurrentIndex(c->count() > 0 ? 0 : -1);
    return true;
  };
  MensagemStatus(QStringLiteral("Preenchendo vendedor..."));
  if (!colaboradores(cmbVendedor, "V")) return;
  MensagemStatus(QStringLiteral("Preenchendo comprador..."));
  if (!colaboradores(CmbComprador, "C")) return;
  MensagemStatus(QStringLiteral("Preenchendo condições de pagamento vendedor/comprador ..."));
  strSql = QStringLiteral("select cpr_num, cpr_descricao from ") + NomeTabela(QStringLiteral("cond_pagto")) +
           QStringLiteral(" where emp_codigo = ?");
  if (!abretabela(adoRSAux, strSql, cnnBanco, 1, {emp})) return;
  for (QListWidget* l : {lstCondicoes, lstCondPag}) {
    const QSignalBlocker b(l);
    l->clear();
  }
  for (adoRSAux.MoveFirst(); !adoRSAux.Eof(); adoRSAux.MoveNext())
    for (QListWidget* l : {lstCondicoes, lstCondPag}) {
      const QSignalBlocker b(l);
      auto* item = new QListWidgetItem(NuloTexto(adoRSAux.value(1)), l);
      item->setData(Qt::UserRole, NuloNumero(adoRSAux.value(0)));
    }
  for (QListWidget* l : {lstCondicoes, lstCondPag}) l->setCurrentRow(l->count() > 0 ? 0 : -1);
  strSql = QStringLiteral("select pos_numero, pos_descricao from ") + NomeTabela(QStringLiteral("pos")) +
           QStringLiteral(" where emp_codigo = ? and est_codigo = ? order by pos_descricao");
  if (!abretabela(adoRSAux, strSql, cnnBanco, 1, {emp, intEstab})) return;
  {
    const QSignalBlocker b(cmbConvenio);
    cmbConvenio->clear();
    for (; !adoRSAux.Eof(); adoRSAux.MoveNext())
      cmbConvenio->addItem(NuloTexto(adoRSAux.value(1)), NuloNumero(adoRSAux.value(0)));
    cmbConvenio->setCurrentIndex(-1);
  }
  MensagemStatus(QStringLiteral("Preenchendo detalhes por estabelecimento..."));
  strSql = QStringLiteral("select * from ") + NomeTabela(QStringLiteral("clifor_fat")) +
           QStringLiteral(" where emp_codigo = ? and est_codigo = ? and cf_docto = ?");
  if (!abretabela(adoRSAux2, strSql, cnnBanco, 1, {emp, est, tdbNumDocto->texto()})) return;
  if (adoRSAux2.Eof()) {
    limpaFaturamento();
    return;
  }
  db::Recordset& f = adoRSAux2;
  const QVariant comprador = f.value("com_codigo"), vendedor = f.value("col_codigo"), pos = f.value("pos_numero"),
                 condicao = f.value("cpr_num"), compra = f.value("cpr_numcompra");
  const QVariant forma = f.value("cff_forma");
  const QString nivel = NuloTexto(f.value("cf_nivel"));
  const QString descFinan = vb::Format(f.value("cf_descfinan").isNull() ? QVariant(0) : f.value("cf_descfinan"));
  const QString comissao = vb::Format(f.value("cf_comissao").isNull() ? QVariant(0) : f.value("cf_comissao"));
  const QString dias = QString::number(NuloNumero(f.value("cf_diaspro")));
  const bool protesto = NuloTexto(f.value("cf_protesto")) == QLatin1String("S");
  TdbComp->setText(NuloTexto(comprador));
  tdbVend->setText(NuloTexto(vendedor));
  tdbNivel->setText(nivel);
  tdbDescFinan->setText(descFinan);
  for (QRadioButton* o : optForma) {
    o->setAutoExclusive(false);
    o->setChecked(false);
    o->setAutoExclusive(true);
  }
  if (!forma.isNull() && forma.toInt() >= 0 && forma.toInt() < 4) optForma[forma.toInt()]->setChecked(true);
  escolhe(CmbComprador, comprador);
  escolhe(cmbVendedor, vendedor);
  escolhe(cmbConvenio, pos);
  tdbcomissao->setText(comissao);
  tdbDias->setText(dias);
  (protesto ? optProtesto0 : optProtesto1)->setChecked(true);
  escolhe(lstCondicoes, condicao);
  escolhe(lstCondPag, compra);
  MensagemStatus(QString());
}

void frmccrClientes::rotuloCondicao(QListWidget* l, QLabel* alteracao, QLabel* parcelas) {
  const std::optional<int> estab = estabEscolhido();
  if (!estab || !l->currentItem()) return;
  CadastroCliFor::DescreveCondicao(Clientes::EmpresaDoCodigo(*estab), l->currentItem()->data(Qt::UserRole), alteracao,
                                   parcelas);
}

void frmccrClientes::lstCondicoes_Click() {
  if (lstCondicoes->currentItem()) tdbCP->setText(lstCondicoes->currentItem()->data(Qt::UserRole).toString());
  rotuloCondicao(lstCondicoes, lblAlteracao, lblParcelas);
}

void frmccrClientes::lstCondPag_Click() {
  if (lstCondPag->currentItem()) TdbPag->setText(lstCondPag->currentItem()->data(Qt::UserRole).toString());
  rotuloCondicao(lstCondPag, LblDesc, LblPar);
}

void frmccrClientes::optForma_Click(int indice) {
  lblConvenio->setEnabled(indice == 3);
  cmbConvenio->setEnabled(indice == 3);
}

void frmccrClientes::optProtesto_Click() { tdbDias->setEnabled(optProtesto0->isChecked()); }

void frmccrClientes::ctbGravar_Click() {
  MensagemStatus(QStringLiteral("Consistindo estabelecimento..."));
  if (!estabEscolhido()) {
    mensagem(QStringLiteral("Informe o estabelecimento!"), "64", QStringLiteral("Consistência"));
    foca(CmbEstabe);
    MensagemStatus(QString());
    return;
  }
  if (!adoRSAux6.isOpen() || adoRSAux6.Eof() || adoRSAux6.Bof()) {
    mensagem(QStringLiteral("Não existe nenhum cliente incluido para salvar os dados para faturamento.") +
                 QChar(10) + QStringLiteral("Inclua primeiro o cliente."),
             "64", QStringLiteral("Consistência"));
    MensagemStatus(QString());
    return;
  }
  for (QLineEdit* e : {tdbDescFinan, tdbcomissao, tdbDias})
    if (auto* c = qobject_cast<CaixaTipada*>(e); c && !c->consiste()) {
      MensagemStatus(QString());
      return;
    }
  GravaFaturamento();
  PreencheFaturamento();
}

void frmccrClientes::GravaFaturamento() {
  MensagemStatus(QStringLiteral("Procurando registro..."));
  const QString docto = NuloTexto(adoRSAux6.value("cf_docto"));
  strSql = QStringLiteral("select cf_docto from ") + NomeTabela(QStringLiteral("clifor")) +
           QStringLiteral(" where cf_docto = ?");
  if (!abretabela(adoRSAux2, strSql, cnnBanco, 1, {docto})) return;
  if (adoRSAux2.Eof()) {
    mensagem(QStringLiteral("Fornecedor não cadastrado."), "16", QStringLiteral("Inclusão Tabela clifor"));
    foca(CmbEstabe);
    MensagemStatus(QString());
    return;
  }
  const int codigo = *estabEscolhido();
  const int emp = Clientes::EmpresaDoCodigo(codigo), est = Clientes::EstabDoCodigo(codigo);
  strSql = QStringLiteral("select cf_docto from ") + NomeTabela(QStringLiteral("clifor_fat")) +
           QStringLiteral(" where cf_docto = ? and emp_codigo = ? and est_codigo = ?");
  if (!abretabela(adoRSAux2, strSql, cnnBanco, 1, {docto, emp, est})) return;
  const bool existe = !adoRSAux2.Eof();
  int forma = 0;
  for (int i = 0; i < 4; ++i)
    if (optForma[i]->isChecked()) forma = i;
  const QVariant nivel = tdbNivel->text().trimmed().isEmpty() ? QVariant(QMetaType(QMetaType::QString))
                                                              : QVariant(tdbNivel->text().trimmed());
  const QVariant nulo(QMetaType(QMetaType::QString));
  const QVariantList dados = {codigoEscolhido(cmbVendedor),
                              codigoEscolhido(CmbComprador),
                              codigoEscolhido(lstCondicoes),
                              codigoEscolhido(lstCondPag),
                              forma,
                              nulo,
                              nivel,
                              numero(tdbDescFinan),
                              codigoEscolhido(cmbConvenio),
                              numero(tdbcomissao),
                              optProtesto0->isChecked() ? "S" : "N",
                              int(numero(tdbDias)),
                              ui::clock().today()};
  QVariantList valores;
  if (existe) {
    strCmd = QStringLiteral("update ") + NomeTabela(QStringLiteral("clifor_fat")) +
             QStringLiteral(" set col_codigo = ?, com_codigo = ?, cpr_num = ?, cpr_numcompra = ?, cff_forma = ?, "
                            "conv_docto = ?, cf_nivel = ?, cf_descfinan = ?, pos_numero = ?, cf_comissao = ?, "
                            "cf_protesto = ?, cf_diaspro = ?, dat_alteracao = ? "
                            "where cf_docto = ? and emp_codigo = ? and est_codigo = ?");
    valores = dados;
    valores << docto << emp << est;
  } else {
    strCmd = QStringLiteral("insert into ") + NomeTabela(QStringLiteral("clifor_fat")) +
             QStringLiteral(" (cf_docto, emp_codigo, est_codigo, col_codigo, com_codigo, cpr_num, cpr_numcompra, "
                            "cff_forma, conv_docto, cf_ultimacompra, cf_nivel, cf_descfinan, pos_numero, cf_comissao, "
                            "cf_protesto, cf_diaspro, dat_alteracao) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                            "?, ?)");
    valores = {docto, emp, est};
    valores << dados.mid(0, 6) << QVariant(QMetaType(QMetaType::QDateTime)) << dados.mid(6);
  }
  try {
    cnnBanco.Execute(strCmd, valores);
  } catch (const std::exception& e) {
    vb::Err().Set(e);
    GravaLogErro(QStringLiteral("frmccrClientes.GravaFaturamento"));
    mensagem(QStringLiteral("Não foi possível gravar os dados para faturamento.") + kQuebra + vb::Err().Description,
             "16", QStringLiteral("Inclusão Tabela clifor_fat"));
  }
  MensagemStatus(QString());
}
