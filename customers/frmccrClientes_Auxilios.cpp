// The customer register's satellite lists (contacts, dependents, continuous-use products) and
// the aids of single fields (document, code, city, agreement company, country, tabs, keys).

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/Ver_cgccpf.h"
#include "common/shell/Formularios.h"
#include "common/shell/Janelas.h"
#include "common/shell/ProtocoloBotoes.h"
#include "customers/CadastroCliFor.h"
#include "customers/CaixaMascara.h"
#include "customers/Clientes.h"
#include "customers/frmCep.h"
#include "customers/frmccrClientes.h"
#include "customers/CamposCliFor.h"
#include "platform/widgets/CaixaTipada.h"
#include "platform/ui/Messages.h"
#include "platform/vb/Error.h"
#include "platform/widgets/ListGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <QFocusEvent>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>

using namespace FuncoesDiv;
using namespace clientes_p;

// ---- Contacts and dependents

bool frmccrClientes::carregaGrade(widgets::ListGrid* grade, db::Recordset& rs, const QString& sql,
                                  const QVariantList& valores) {
  strSql = sql;
  if (!abretabela(rs, sql, cnnBanco, 0, valores)) return false;
  grade->Vincula(&rs);
  return true;
}

void frmccrClientes::CarregaContatos() { CadastroCliFor::CarregaContatos(grdContatos, rsContatos, tdbNumDocto->texto()); }

void frmccrClientes::CarregaDependentes() {
  grdDep->GravaLinha();
  carregaGrade(grdDep, rsDependentes,
               QStringLiteral("select * from ") + NomeTabela(QStringLiteral("DEPENDENTES")) +
                   QStringLiteral(" where cf_docto = ? order by id"),
               {tdbNumDocto->texto()});
}


bool frmccrClientes::grdContatos_BeforeInsert(db::Recordset& linha) {
  return CadastroCliFor::NovoContato(linha, tdbNumDocto->texto());
}

bool frmccrClientes::ConsisteCartaoDependente(const QString& cartao) {
  if (cartao.size() <= 20) return true;
  mensagem(QStringLiteral("Atenção, campo para 20 caracteres."), "64", QStringLiteral("Cadastro de clientes"));
  return false;
}

bool frmccrClientes::grdDep_BeforeInsert(db::Recordset& linha) {
  const QString docto = tdbNumDocto->texto();
  if (!CadastroCliFor::PartidaGravada(docto, QStringLiteral("Inclua o cliente/fornecedor antes de digitar os Dependentes.")))
    return false;
  linha.setValue("cf_docto", docto);
  return true;
}

void frmccrClientes::ligaGradesEditaveis() {
  // A row the database refuses: logged and shown; the grid then shows what is stored.
  const auto recusa = [this](const char* grade) {
    return [this, grade](const QString& erro) {
      vb::Err().Description = erro;
      GravaLogErro(QStringLiteral("frmccrClientes.") + QLatin1String(grade));
      mensagem(erro, "16", QStringLiteral("Cadastro de clientes"));
    };
  };
  CadastroCliFor::LigaContatos(grdContatos, [this] { return tdbNumDocto->texto(); }, QStringLiteral("frmccrClientes"),
                               QStringLiteral("Cadastro de clientes"));
  grdDep->setPermiteAlterar(true);
  grdDep->setPermiteIncluir(true);
  grdDep->setPermiteExcluir(true);
  grdDep->setAntesDeIncluir([this](db::Recordset& r) { return grdDep_BeforeInsert(r); });
  grdDep->setAntesDeAtualizar([this](int coluna, QVariant& v) {
    return grdDep->Coluna(coluna).campo != QLatin1String("dep_cartao") || ConsisteCartaoDependente(v.toString());
  });
  grdDep->setAoRecusar(recusa("grdDep"));
}

// ---- Continuous-use products

void frmccrClientes::CarregaUsoContinuo(const QString& documento) {
  carregaGrade(grdUso, rsUso,
               QStringLiteral("select a.prod_codigo, b.prod_descr, a.cont_qtde_dia, a.cont_dt_compra, "
                              "a.cont_qtde_compra, a.cont_dt_proxima, a.cf_docto from ") +
                   NomeTabela(QStringLiteral("clientes_continuo")) + QStringLiteral(" a inner join ") +
                   NomeTabela(QStringLiteral("produtos")) +
                   QStringLiteral(" b on b.prod_codigo = a.prod_codigo where a.cf_docto = ?"),
               {documento});
}

bool frmccrClientes::leprodutos() {
  strSql = QStringLiteral("select prod_descr from ") + NomeTabela(QStringLiteral("produtos")) +
           QStringLiteral(" where prod_codigo = ?");
  if (abretabela(adoRSAux2, strSql, cnnBanco, 1, {tdbDCodigo->text().toUpper()}) && !adoRSAux2.Eof()) {
    tdbDDescricao->setText(NuloTexto(adoRSAux2.value(0)));
    return true;
  }
  tdbDDescricao->clear();
  return false;
}

void frmccrClientes::tdbDCodigo_Enter() {
  if (tdbDCodigo->text().isEmpty()) {
    tdbDDescricao->setFocus();
    return;
  }
  if (leprodutos()) {
    tdbQtdeDias->setFocus();
  } else {
    mensagem(QStringLiteral("Código não cadastrado!"), "64", QStringLiteral("Rezeza"));
    tdbDCodigo->setFocus();
  }
}

bool frmccrClientes::tdbDDescricao_Validate() {
  const QString texto = tdbDDescricao->text().trimmed();
  if (texto.isEmpty()) return true;
  strSql = QStringLiteral("select prod_codigo, prod_descr from ") + NomeTabela(QStringLiteral("produtos")) +
           QStringLiteral(" where prod_descr_busca like ? and prod_tipo = ?");
  if (!abretabela(adoRSAux2, strSql, cnnBanco, 1, {PadraoBusca(texto), "P"}))
    return true;
  const int n = adoRSAux2.RecordCount();
  if (n == 1) {
    tdbDCodigo->setText(NuloTexto(adoRSAux2.value(0)));
    tdbDDescricao->setText(NuloTexto(adoRSAux2.value(1)));
    return true;
  }
  if (n > 1) {
    Formularios::MostraModal(Formularios::Cria(QStringLiteral("frmvenDBuscaProd")));
    return true;
  }
  mensagem(QStringLiteral("Não foi encontrado nenhum produto contendo essa descrição!"), "64", QStringLiteral("Pesquisa"));
  tdbDDescricao->setFocus();
  return false;
}

void frmccrClientes::tdbUltimaCompra_LostFocus() {
  const QDate compra = QDate::fromString(tdbDataUltCompra->text(), QStringLiteral("dd/MM/yyyy"));
  if (tdbDCodigo->text().isEmpty() || numero(tdbQtdeDias) == 0 || !compra.isValid() || numero(tdbUltimaCompra) == 0)
    return;
  strSql = QStringLiteral("select prod_qtde_emb from ") + NomeTabela(QStringLiteral("produtos")) +
           QStringLiteral(" where prod_codigo = ?");
  if (!abretabela(adoRSAux2, strSql, cnnBanco, 1, {tdbDCodigo->text()})) return;
  if (adoRSAux2.Eof() || adoRSAux2.value(0).isNull()) return;
  const auto dias = Clientes::DiasPrevisao(adoRSAux2.value(0).toDouble(), numero(tdbUltimaCompra), numero(tdbQtdeDias));
  if (!dias) return;
  tdbDataPrevisao->setText(compra.addDays(*dias).toString(QStringLiteral("dd/MM/yyyy")));
}

void frmccrClientes::cmdGravar_Click() {
  const QString produtos = QStringLiteral("Cadastro de produtos");
  const QString codigo = tdbDCodigo->text();
  if (codigo.isEmpty()) {
    mensagem(QStringLiteral("Informe Código do Produto"), "64", produtos);
    tdbDCodigo->setFocus();
    return;
  }
  strSql = QStringLiteral("select prod_codigo from ") + NomeTabela(QStringLiteral("produtos")) +
           QStringLiteral(" where prod_codigo = ?");
  if (!abretabela(adoRSAux2, strSql, cnnBanco, 1, {codigo})) return;
  if (adoRSAux2.Eof()) {
    mensagem(QStringLiteral("Produto não cadastrado!"), "64", produtos);
    tdbDCodigo->setFocus();
    return;
  }
  const QString docto = tdbNumDocto->texto();
  if (docto.isEmpty()) {
    mensagem(QStringLiteral("Informe Código do Cliente"), "64", kLegenda);
    SSTab1->setCurrentIndex(0);
    tdbNumDocto->setFocus();
    return;
  }
  strSql = QStringLiteral("select cf_docto from ") + NomeTabela(QStringLiteral("clientes_continuo")) +
           QStringLiteral(" where cf_docto = ? and prod_codigo = ?");
  if (!abretabela(adoRSAux2, strSql, cnnBanco, 1, {docto, codigo})) return;
  if (!adoRSAux2.Eof()) {
    mensagem(QStringLiteral("Produto já gravado para este cliente"), "64", kLegenda);
    tdbDCodigo->setFocus();
    return;
  }
  for (QLineEdit* e : {tdbQtdeDias, tdbUltimaCompra})
    if (auto* c = qobject_cast<CaixaTipada*>(e); c && !c->consiste()) return;
  try {
    const double dia = numero(tdbQtdeDias), qtde = numero(tdbUltimaCompra);
    const QVariant nuloNum(QMetaType(QMetaType::Double));
    auto data = [](const QLineEdit* e) {
      const QDate d = QDate::fromString(e->text(), QStringLiteral("dd/MM/yyyy"));
      return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
    };
    strCmd = QStringLiteral("insert into ") + NomeTabela(QStringLiteral("clientes_continuo")) +
             QStringLiteral(" (cf_docto, prod_codigo, cont_qtde_dia, cont_qtde_compra, cont_dt_compra, cont_dt_proxima) "
                            "values (?, ?, ?, ?, ?, ?)");
    cnnBanco.Execute(strCmd, {docto, codigo, dia == 0 ? nuloNum : QVariant(dia), qtde == 0 ? nuloNum : QVariant(qtde),
                              data(tdbDataUltCompra), data(tdbDataPrevisao)});
  } catch (const std::exception& e) {
    vb::Err().Set(e);
    GravaLogErro(QStringLiteral("frmccrClientes.cmdGravar"));
    mensagem(QStringLiteral("Erro ao Incluir Produtos de uso contínuo"), "64", kLegenda);
    tdbDCodigo->setFocus();
    return;
  }
  CarregaUsoContinuo(docto);
  for (QLineEdit* e : {tdbDCodigo, tdbDDescricao, tdbDataUltCompra, tdbDataPrevisao}) e->clear();
  tdbQtdeDias->setText(QStringLiteral("0"));
  tdbUltimaCompra->setText(QStringLiteral("0"));
  tdbDCodigo->setFocus();
}

void frmccrClientes::grdUso_BeforeDelete() {
  if (!rsUso.isOpen() || rsUso.Eof() || rsUso.Bof()) return;
  const QString produto = NuloTexto(rsUso.value(0));
  const QString docto = NuloTexto(rsUso.value(6));
  mensagem(QStringLiteral("Confirma Exclusão de Produto de Uso Contínuo?"), "292", kLegenda);
  if (strResposta == QLatin1String("6")) {
    try {
      strCmd = QStringLiteral("delete from ") + NomeTabela(QStringLiteral("clientes_continuo")) +
               QStringLiteral(" where prod_codigo = ? and cf_docto = ?");
      cnnBanco.Execute(strCmd, {produto, docto});
    } catch (const std::exception& e) {
      vb::Err().Set(e);
      GravaLogErro(QStringLiteral("frmccrClientes.grdUso"));
      mensagem(QStringLiteral("Não foi possível excluir o produto de uso contínuo.") + kQuebra + vb::Err().Description,
               "16", kLegenda);
      return;
    }
  }
  CarregaUsoContinuo(tdbNumDocto->texto());
}

// ---- Entry aids

void frmccrClientes::tdbCodigo_DblClick() {
  if (const auto codigo = CadastroCliFor::ProximoCodigo()) tdbCodigo->setText(*codigo);
}

void frmccrClientes::tdbNumDocto_DblClick() {
  if (!optDocto0->isChecked()) return;
  strSql = QStringLiteral("select max(cf_docto) from ") + NomeTabela(QStringLiteral("clifor")) + QStringLiteral(" where ") +
           SubStrSQL() + QStringLiteral("(cf_docto, 1, 7) = ?");
  if (!abretabela(adoRSAux2, strSql, cnnBanco, 1, {QStringLiteral("000.000")})) return;
  const auto docto = Clientes::ProximoPseudoDocumento(adoRSAux2.Eof() ? QString() : NuloTexto(adoRSAux2.value(0)));
  if (!docto) return;
  tdbNumDocto->clear();
  tdbNumDocto->setMascara(Clientes::MascaraCPF);
  tdbNumDocto->setTexto(*docto);
}

void frmccrClientes::tdbCodConv_Enter() {
  const QString texto = tdbCodConv->text().trimmed();
  if (texto.isEmpty()) {
    tdbDescConv->clear();
    tdbCodPos->clear();
    tdbCartao->setFocus();
    return;
  }
  auto preenche = [this] {
    tdbDescConv->setText(NuloTexto(adoRSAux2.value("con_nome")));
    tdbCodConv->setText(NuloTexto(adoRSAux2.value("con_codigo")));
    tdbCodPos->setText(NuloTexto(adoRSAux2.value("con_cod_conv")));
  };
  auto busca = [this](const QString& tipo) {
    tdbDescConv->clear();
    tdbCodPos->clear();
    wTipo_Cons = tipo;
    Formularios::MostraModal(Formularios::Cria(QStringLiteral("frmccrBuscaConv")));
  };
  bool ok = false;
  const qlonglong codigo = texto.toLongLong(&ok);
  int n = 0;
  if (ok) {
    strSql = QStringLiteral("select con_codigo, con_nome, con_cod_conv from ") +
             NomeTabela(QStringLiteral("conveniadas")) + QStringLiteral(" where con_codigo = ?");
    if (!abretabela(adoRSAux2, strSql, cnnBanco, 1, {codigo})) return;
    n = adoRSAux2.RecordCount();
  }
  if (n == 1) {
    preenche();
  } else if (n > 1) {
    busca(QStringLiteral("C"));
  } else {
    strSql = QStringLiteral("select con_codigo, con_nome, con_cod_conv from ") +
             NomeTabela(QStringLiteral("conveniadas")) + QStringLiteral(" where ") +
             TextoBuscaSQL(QStringLiteral("con_nome")) + QStringLiteral(" like ?");
    if (!abretabela(adoRSAux2, strSql, cnnBanco, 1, {PadraoBusca(texto)}))
      return;
    n = adoRSAux2.RecordCount();
    if (n == 1) {
      preenche();
    } else if (n > 1) {
      busca(QStringLiteral("N"));
    } else {
      mensagem(QStringLiteral("Não foi encontrado nenhum registro!"), "64", QStringLiteral("Pesquisa"));
      tdbDescConv->clear();
      tdbCodPos->clear();
      tdbCodConv->setFocus();
      return;
    }
  }
  if (!tdbDescConv->text().isEmpty()) tdbCartao->setFocus();
}

void frmccrClientes::SSTab1_Click(int anterior) {
  if (anterior == 0 && !tdbNumDocto_Validate()) {
    foca(tdbNumDocto);
    return;
  }
  QWidget* primeiros[] = {tdbNumDocto, tdbLocal, CmbEstabe, grdContatos, tdbDCodigo};
  const int i = SSTab1->currentIndex();
  if (i >= 0 && i < 5) primeiros[i]->setFocus();
}

void frmccrClientes::cmbUF_Change() {
  if (cmbUF->currentText().size() < 3) return;
  mensagem(QStringLiteral("Informe somente a sigla do Estado, com dois digitos"), "64", kLegenda);
  cmbUF->setFocus();
}

// ---- Buttons of the main page and the billing page

void frmccrClientes::cmdBuscaCep_Click() {
  if (!frmCep::Importa({tdbCidade, tdbEnder, tdbBairro, TdbCEP, cmbUF, Tdbpais, tdbCodCid, {TdbCEP, tdbCEPCob, tdbCEPEnt}}))
    return;
  foca(tdbEnder);
  tdbEnder->end(false);
}


void frmccrClientes::cmdCheques_Click() {
  // The query exists once: while open it only comes to the front, keeping its filters.
  if (QWidget* aberta = Formularios::Carregada(QStringLiteral("frmvenVendasConsultaCheque"))) {
    Formularios::MostraModeless(aberta);
    return;
  }
  QWidget* janela = Formularios::Cria(QStringLiteral("frmvenVendasConsultaCheque"));
  if (!janela) return;
  janela->setProperty("tipo", optDocto0->isChecked() ? "F" : "J");
  janela->setProperty("documento", tdbNumDocto->texto());
  janela->setProperty("nome", tdbNome->text());
  Formularios::MostraModeless(janela);
}

// ---- Keys and field events

bool frmccrClientes::confereAoSair(QObject* o) { return o != tdbDDescricao || tdbDDescricao_Validate(); }

bool frmccrClientes::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_F1) {
      cmdBuscaCep_Click();
      return true;
    }
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (o == tdbCodigo && k->key() == Qt::Key_F5) {
      tdbCodigo_DblClick();
      return true;
    }
    if (o == grdUso && k->key() == Qt::Key_Delete) {
      grdUso_BeforeDelete();
      return true;
    }
    if (o == CmbEstabe) PreencheFaturamento();
    if (enter) {
      if (o == tdbDCodigo) {
        tdbDCodigo_Enter();
        return true;
      }
      if (o == tdbCodConv) {
        tdbCodConv_Enter();
        return true;
      }
      const std::pair<QObject*, QWidget*> ordem[] = {
          {optDocto0, tdbNumDocto}, {optDocto1, tdbNumDocto},   {chkDesab, tdbNumDocto}, {cmbStatus, TdbDataCad},
          {cmbGrupo, cmbEnquadra},  {cmbEnquadra, tdbEnder},    {cmbUF, cmdOMesmo},      {cmbUFCob, cmdMesmoEnt},
          {cmbUFEnt, tdbFone},      {cmbSexo, tdbCodConv},      {cmbVendedor, tdbCP},    {lstCondicoes, tdbDescFinan},
          {optForma[0], TdbComp},   {optForma[1], TdbComp},     {optForma[2], TdbComp},  {optForma[3], TdbComp},
          {CmbComprador, TdbPag},   {lstCondPag, tdbNivel},     {optProtesto0, tdbDias}, {optProtesto1, tdbDias}};
      for (const auto& [de, para] : ordem)
        if (o == de) {
          para->setFocus();
          return true;
        }
      if (o == CmbEstabe) {
        if (tdbVend->isEnabled()) tdbVend->setFocus();
        return true;
      }
    }
  } else if (e->type() == QEvent::MouseButtonDblClick) {
    if (o == tdbCodigo) tdbCodigo_DblClick();
    if (o == tdbNumDocto) tdbNumDocto_DblClick();
  } else if (e->type() == QEvent::FocusIn) {
    focoComum(o, e);
  } else if (e->type() == QEvent::FocusOut) {
    focoComum(o, e);
    if (o == tdbUltimaCompra) tdbUltimaCompra_LostFocus();
    if (o == tdbVend || o == tdbCP || o == TdbPag) {
      const QString t = static_cast<QLineEdit*>(o)->text().trimmed();
      bool ok = false;
      const int codigo = t.toInt(&ok);
      if (o == tdbVend) {
        const QSignalBlocker b(cmbVendedor);
        cmbVendedor->setCurrentIndex(ok ? Janelas::BuscaItemDataCombo(cmbVendedor, codigo) : -1);
      } else {
        QListWidget* l = o == tdbCP ? lstCondicoes : lstCondPag;
        const QSignalBlocker b(l);
        l->setCurrentRow(ok ? Janelas::BuscaItemDataLista(l, codigo) : -1);
      }
    }
  }
  return QWidget::eventFilter(o, e);
}
