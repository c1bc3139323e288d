#include "reports/sales/JanelasPagamento.h"

#include "common/TrabalhoSessao.h"
#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "reports/ListaVendedores.h"
#include "reports/sales/JanelasVendas.h"
#include "common/InsercaoEmLote.h"
#include "platform/db/BatchInsert.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Screen.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Currency.h"
#include "platform/vb/Error.h"

#include "platform/widgets/CaixaMascara.h"
#include "platform/widgets/KitJanela.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMap>
#include <QRadioButton>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QVBoxLayout>

using namespace FuncoesDiv;

namespace {

const QString kTermoJp = QStringLiteral("000000001");  // instalment sold on term

}  // namespace


// ================================================================ frmvenRelPagto

frmvenRelPagto::frmvenRelPagto()
    : JanelaRelatorio({QStringLiteral("frmvenRelPagto"), QStringLiteral("Relatório de Rezeza por Forma de Pagamento"),
                       {{"chkQuebrar", "1"}}, false, false}) {
  vendedores_ = new relatorios::ListaVendedores(this, false);
  cmbVendedor = vendedores_->lista();
  corpo->addWidget(vendedores_->quadro());
  chkQuebrar = new QCheckBox(QStringLiteral("Quebrar por Vendedor"), this);
  chkQuebrar->setObjectName(QStringLiteral("chkQuebrar"));
  chkQuebrar->setChecked(true);
  corpo->addWidget(chkQuebrar);
  cmdImprime->setText(QStringLiteral("Continua >>>"));
  PoeBotoes();
  Encadeia(cmbVendedor, chkQuebrar);
  Encadeia(chkQuebrar, cmdImprime);
  Carrega();
}

bool frmvenRelPagto::QuebraVendedor() const { return chkQuebrar->isChecked(); }
bool frmvenRelPagto::UmVendedor() const { return cmbVendedor->currentIndex() > 0; }

bool frmvenRelPagto::PreencheListas() { return vendedores_->Preenche(); }

bool frmvenRelPagto::Consiste() {
  if (cmbVendedor->currentIndex() >= 0) return true;
  Recusa(QStringLiteral("Favor selecionar um Vendedor."), cmbVendedor);
  return false;
}

void frmvenRelPagto::Executa() {
  if (UmVendedor()) chkQuebrar->setChecked(true);
  MensagemStatus(QStringLiteral("Aguarde ... Selecionando informações."));
  ui::screen().setMousePointer(ui::vbHourglass);
  try {
    Relatorio();
  } catch (const std::exception& e) {
    const bool cancelado = Cancelado(e);
    if (!cancelado) {
      vb::Err().Set(e);
      GravaLogErro(objectName() + QStringLiteral(".Relatorio (item)"));
    }
    ui::screen().setMousePointer(ui::vbDefault);
    MensagemStatus(QString());
    try {
      TrabalhoSessao::Limpa(QStringLiteral("spool_pagto"));
    } catch (...) {
    }
    if (cancelado) return;
    strMensagem = QStringLiteral("Não foi possível gerar o relatório.\n\r") + QString::fromUtf8(e.what());
    strBotoes = QStringLiteral("16");
    strTitulo = QStringLiteral("relatório de forma de pagamento");
    Mensagem();
    return;
  }
  ui::screen().setMousePointer(ui::vbDefault);
  MensagemStatus(QString());
}

void frmvenRelPagto::Relatorio() {
  const bool quebra = chkQuebrar->isChecked();
  const bool um = UmVendedor();
  QVariantList valores{int(intEmpresa), int(intEstab), vb::CDate(tdbPeriodoIni->text()).date(),
                       vb::CDate(tdbPeriodoFin->text()).date()};
  // The seller's name within the company joined (a sale without a seller keeps a Null one).
  strSql = QStringLiteral("select ") + (quebra ? QStringLiteral("a.col_codigo, d.col_nome, ") : QString()) +
           "a.cpr_num, c.cpr_descricao, b.parc_condicao, sum(b.parc_valor) as total from" +
           relatorios::PedidosPrimeiro({{"pedidos_parcelas", "b"}, {"cond_pagto", "c"}}) +
           (quebra ? "left join" + NomeTabela("colaboradores") + "d on d.emp_codigo = a.emp_codigo and d.col_codigo = a.col_codigo "
                   : QString()) +
           "where a.emp_codigo = ? and a.est_codigo = ? and a.ped_emissao between ? and ? and a.ped_tipo = 'S' and "
           "a.ped_status = 2" +
           (um ? QStringLiteral(" and a.col_codigo = ?") : QString()) +
           " and a.emp_codigo = b.emp_codigo and a.est_codigo = b.est_codigo and a.ped_numero = b.ped_numero"
           " and a.ped_compl = b.ped_compl and a.emp_codigo = c.emp_codigo and a.cpr_num = c.cpr_num group by " +
           (quebra ? QStringLiteral("a.col_codigo, d.col_nome, ") : QString()) +
           "a.cpr_num, c.cpr_descricao, b.parc_condicao order by " +
           (quebra ? relatorios::OrdemChave(QStringLiteral("a.col_codigo")) + QStringLiteral(", ") : QString()) + "a.cpr_num";
  if (um) valores << cmbVendedor->currentData().toInt();
  db::Recordset selecao;
  if (!abretabela(selecao, strSql, cnnBanco, 1, valores)) {
    ui::screen().setMousePointer(ui::vbDefault);
    MensagemStatus(QString());
    return;
  }
  if (selecao.Eof()) {
    ui::screen().setMousePointer(ui::vbDefault);
    MensagemStatus(QString());
    strMensagem = QStringLiteral("Não exitem linha para esta condição.");
    strBotoes = QStringLiteral("64");
    strTitulo = QStringLiteral("Relatório de Rezeza por forma de pagamento");
    Mensagem();
    return;
  }

  // The station's rows replaced in one transaction.
  cnnBanco.BeginTrans();
  try {
    TrabalhoSessao::Limpa(QStringLiteral("spool_pagto"));
    // The rows written together, a statement for all of them.
    const QStringList colunas{"estacao", "col_codigo", "col_nome", "cpr_num", "cpr_nome", "valor_vendido", "valor_recebido"};
    gravacao::InsercaoEmLote linhas(QStringLiteral("spool_pagto"));
    for (; !selecao.Eof(); selecao.MoveNext()) {
      QVariant codigo;
      QString nomeVendedor;
      if (quebra) {
        codigo = selecao.value("col_codigo");
        nomeVendedor = NuloTexto(selecao.value("col_nome"));
      }
      const vb::Currency total = vb::CCur(selecao.value("total"));
      const bool termo = NuloTexto(selecao.value("parc_condicao")) == kTermoJp;
      const QVariant cpr = selecao.value("cpr_num");
      linhas.add(colunas, {TrabalhoSessao::Chave(QStringLiteral("spool_pagto")),
                           codigo.isNull() ? QVariant(QMetaType(QMetaType::Int)) : codigo, nomeVendedor,
                           cpr.isNull() ? QVariant(QMetaType(QMetaType::Int)) : cpr, NuloTexto(selecao.value("cpr_descricao")),
                           termo ? vb::Currency() : total, termo ? total : vb::Currency()});
    }
    linhas.grava(cnnBanco);
    cnnBanco.CommitTrans();
  } catch (...) {
    cnnBanco.RollbackTrans();
    throw;
  }

  strSql = "select estacao, col_codigo, col_nome, cpr_num, cpr_nome, sum(valor_vendido) as valor_vendido, "
           "sum(valor_recebido) as valor_recebido from" + NomeTabela("spool_pagto") +
           "where estacao = ? group by estacao, col_codigo, col_nome, cpr_num, cpr_nome order by estacao, " +
           relatorios::OrdemChave(QStringLiteral("col_codigo")) + ", cpr_num";
  if (!AbreConsulta({TrabalhoSessao::Chave(QStringLiteral("spool_pagto"))})) {
    TrabalhoSessao::Limpa(QStringLiteral("spool_pagto"));
    return;
  }
  ui::screen().setMousePointer(ui::vbDefault);
  Mostra(acrVendaFormaPagto::instancia(), static_cast<const relatorios::JanelaFormaPagto*>(this));
  TrabalhoSessao::Limpa(QStringLiteral("spool_pagto"));
}

// ================================================================ frmvenRelSemestrais

frmvenRelSemestrais::frmvenRelSemestrais()
    : JanelaRelatorio({QStringLiteral("frmvenRelSemestrais"), QStringLiteral("Relatório Semestrais Por Clientes"),
                       {{"optValor", "1"}, {"OptQtde", "0"}}, false, true,
                       QStringLiteral("Relatório de Rezeza por Período"), Verificacao::Vendas, false, true}) {
  // The base's period boxes stay hidden and unnamed; the month box takes their name.
  tdbPeriodoIni->setObjectName(QString());
  tdbPeriodoFin->setObjectName(QString());
  auto* f1 = new QGroupBox(QStringLiteral("Período"), this);
  f1->setObjectName(QStringLiteral("Frame1"));
  fraPeriodo->setObjectName(QString());
  auto* l1 = new QHBoxLayout(f1);
  auto* rotulo = new QLabel(QStringLiteral("Mês/Ano:"), f1);
  rotulo->setObjectName(QStringLiteral("Label1"));
  tdbMes = new CaixaMascara(f1);
  tdbMes->setObjectName(QStringLiteral("tdbPeriodoIni"));
  tdbMes->setMascara(QStringLiteral("99/9999"));
  l1->addWidget(rotulo);
  l1->addWidget(tdbMes);
  corpo->addWidget(f1);
  auto* f3 = new QGroupBox(QStringLiteral("Por"), this);
  f3->setObjectName(QStringLiteral("Frame3"));
  optValor = new QRadioButton(QStringLiteral("Valor"), f3);
  optValor->setObjectName(QStringLiteral("optValor"));
  OptQtde = new QRadioButton(QStringLiteral("Quantidade"), f3);
  OptQtde->setObjectName(QStringLiteral("OptQtde"));
  optValor->setChecked(true);
  auto* l3 = new QHBoxLayout(f3);
  l3->addWidget(optValor);
  l3->addWidget(OptQtde);
  corpo->addWidget(f3);
  auto lista = [this](const char* quadro, const char* titulo, const char* nome) {
    auto* f = new QGroupBox(QString::fromUtf8(titulo), this);
    f->setObjectName(QString::fromLatin1(quadro));
    auto* c = widgets::Nomeado(new QComboBox(f), nome);
    (new QVBoxLayout(f))->addWidget(c);
    corpo->addWidget(f);
    return c;
  };
  cmbGrupos = lista("frmGrupo", "Grupo", "cmbGrupos");
  cmbVendedor = lista("Frame2", "Vendedor", "cmbVendedor");
  cmdImprime->setText(QStringLiteral("Continua >>>"));
  PoeBotoes();
  Encadeia(cmbGrupos, cmbVendedor);
  Encadeia(cmbVendedor, cmdImprime);
  Carrega();
}

bool frmvenRelSemestrais::PorValor() const { return optValor->isChecked(); }
bool frmvenRelSemestrais::PorQuantidade() const { return OptQtde->isChecked(); }
QString frmvenRelSemestrais::Grupo() const { return cmbGrupos->currentIndex() > 0 ? cmbGrupos->currentText() : QString(); }
QString frmvenRelSemestrais::MesInicial() const { return tdbMes->texto(); }

bool frmvenRelSemestrais::PreencheListas() {
  MensagemStatus(QStringLiteral("Preenchendo Grupos..."));
  strSql = "select gru_codigo, gru_descricao from" + NomeTabela("grupo") + "where gru_desabilitado = ?";
  if (!abretabela(adoRSAux, strSql, cnnBanco, 1, {QStringLiteral("N")})) return false;
  if (!adoRSAux.Eof()) {
    cmbGrupos->clear();
    cmbGrupos->addItem(QStringLiteral("<todos os Grupos>"), 0);
    for (; !adoRSAux.Eof(); adoRSAux.MoveNext())
      cmbGrupos->addItem(NuloTexto(adoRSAux.value("gru_descricao")), adoRSAux.value("gru_codigo").toInt());
  }
  if (cmbGrupos->count() > 0) cmbGrupos->setCurrentIndex(0);
  adoRSAux.Close();
  MensagemStatus(QStringLiteral("Preenchendo Vendedores..."));
  const bool ok = RelatoriosVendas::PreencheVendedores(*cmbVendedor, false);
  MensagemStatus(QString());
  return ok;
}

bool frmvenRelSemestrais::Consiste() {
  if (relatorios::SeisMeses(tdbMes->texto()).empty()) {
    Recusa(QStringLiteral("Informe a data inicial."), tdbMes);
    return false;
  }
  if (cmbVendedor->currentIndex() < 0) {
    Recusa(QStringLiteral("Favor selecionar o colaborador"), cmbVendedor);
    return false;
  }
  if (cmbGrupos->currentIndex() < 0) {
    Recusa(QStringLiteral("Favor selecionar o grupo"), cmbGrupos);
    return false;
  }
  return true;
}

void frmvenRelSemestrais::PreencheSemestre(int mes, int ano) {
  const bool qtde = OptQtde->isChecked();
  const bool umVendedor = cmbVendedor->currentIndex() > 0;
  const bool umGrupo = cmbGrupos->currentIndex() > 0;
  // Per seller and customer (code, name and city; Null and empty alike), the six figures.
  struct LinhaSm {
    QVariant col, codigo, nome, cidade;
    vb::Currency meses[6];
  };
  QMap<QStringList, LinhaSm> linhas;
  QList<QStringList> ordem;
  QDate inicio(ano, mes, 1);
  for (int k = 0; k < 6; ++k, inicio = inicio.addMonths(1)) {
    const QDate fim = inicio.addMonths(1).addDays(-1);
    QVariantList valores{int(intEmpresa), int(intEstab), inicio, fim};
    strSql = QStringLiteral("select a.col_codigo, b.col_nome, d.cf_codigo, d.cf_nome, d.cf_cidade, ") +
             (qtde ? QStringLiteral("sum(e.item_qtde)") : QStringLiteral("sum(a.ped_total)")) + " as total from" +
             NomeTabela("pedidos") + "a," + NomeTabela("colaboradores") + "b," + NomeTabela("nat_operacao") + "c," +
             NomeTabela("clifor") + "d" + (qtde ? QStringLiteral(",") + NomeTabela("pedidos_itens") + "e" : QString()) +
             " where a.emp_codigo = ? and a.est_codigo = ? and a.ped_emissao between ? and ?"
             " and a.ped_tipo = 'S' and c.no_relatorios = 1 and a.emp_codigo = b.emp_codigo and a.col_codigo = b.col_codigo"
             " and a.emp_codigo = c.emp_codigo and a.ped_natoper = c.no_codigo and a.ped_nocomp = c.no_comp"
             " and a.cf_docto = d.cf_docto" +
             (qtde ? QStringLiteral(" and a.emp_codigo = e.emp_codigo and a.est_codigo = e.est_codigo and "
                                    "a.ped_numero = e.ped_numero and a.ped_compl = e.ped_compl")
                   : QString());
    if (umVendedor) {
      strSql += QStringLiteral(" and a.col_codigo = ?");
      valores << cmbVendedor->currentData().toInt();
    }
    if (umGrupo) {
      strSql += QStringLiteral(" and d.gru_codigo = ?");
      valores << cmbGrupos->currentData().toInt();
    }
    strSql += QStringLiteral(" group by a.col_codigo, b.col_nome, d.cf_codigo, d.cf_nome, d.cf_cidade"
                             " order by a.col_codigo, d.cf_codigo");
    QSqlQuery q = cnnBanco.Run(strSql, valores);
    while (q.next()) {
      const QStringList chave{NuloTexto(q.value(0)), NuloTexto(q.value(2)), NuloTexto(q.value(3)), NuloTexto(q.value(4))};
      auto it = linhas.find(chave);
      if (it == linhas.end()) {
        it = linhas.insert(chave, LinhaSm{q.value(0), q.value(2), q.value(3), q.value(4), {}});
        ordem << chave;
      }
      it->meses[k] += vb::CCur(q.value(5));
    }
  }

  cnnBanco.BeginTrans();
  try {
    TrabalhoSessao::Limpa(QStringLiteral("spool_vendas"));
    // Many rows a batch (a COPY on PostgreSQL), as the other work tables: a statement per row
    // would cost a round trip each on a server.
    db::BatchInsert lote(cnnBanco, NomeTabela("spool_vendas"),
                         {"estacao", "col_codigo", "cf_codigo", "cf_nome", "cf_cidade", "mes01", "mes02", "mes03",
                          "mes04", "mes05", "mes06"},
                         db::BatchInsert::Way::Copy);
    const QVariant semTexto(QMetaType(QMetaType::QString));
    for (const QStringList& chave : ordem) {
      const LinhaSm& l = linhas[chave];
      QVariantList v{TrabalhoSessao::Chave(QStringLiteral("spool_vendas")), l.col,
                     l.codigo.isNull() ? semTexto : QVariant(NuloTexto(l.codigo)), l.nome.isNull() ? semTexto : l.nome,
                     l.cidade.isNull() ? semTexto : l.cidade};
      for (const vb::Currency& m : l.meses) v << QVariant(m);
      lote.add(v);
    }
    lote.flush();
    cnnBanco.CommitTrans();
  } catch (...) {
    cnnBanco.RollbackTrans();
    throw;
  }
}

void frmvenRelSemestrais::Executa() {
  const auto meses = relatorios::SeisMeses(tdbMes->texto());
  MensagemStatus(QStringLiteral("Aguarde ... Selecionando registros."));
  // A failure raises to the window's trap (logged, told once); the station's rows stay as they were.
  PreencheSemestre(meses.front().first, meses.front().second);
  MensagemStatus(QString());
  strSql = "select a.*, b.col_nome from" + NomeTabela("spool_vendas") + "a left join" + NomeTabela("colaboradores") +
           "b on b.emp_codigo = ? and b.col_codigo = a.col_codigo where a.estacao = ? order by a.col_codigo, a.cf_nome";
  if (!AbreConsulta({int(intEmpresa), TrabalhoSessao::Chave(QStringLiteral("spool_vendas"))})) return;
  Mostra(acrVendasSemestrais::instancia(), static_cast<const relatorios::JanelaSemestral*>(this));
}
