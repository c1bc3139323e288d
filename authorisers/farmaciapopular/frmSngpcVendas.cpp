#include "authorisers/farmaciapopular/frmSngpcVendas.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/shell/Formularios.h"
#include "common/shell/Janelas.h"
#include "common/janelas/frmConsulta.h"
#include "common/shell/ProtocoloBotoes.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Messages.h"
#include "platform/vb/Error.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>

using namespace FuncoesDiv;

namespace {

const QString kTituloSngpc = QStringLiteral("Rezeza de Medicamentos");
const QString kColunasSngpc = QStringLiteral(
    "emp_codigo, est_codigo, ven_seq, ven_tp_receita, ven_num_not, ven_presc_dt, ven_presc_nome, ven_presc_numero, "
    "ven_presc_cp, ven_presc_uf, ven_uso, ven_comp_td, ven_comp_oe, ven_comp_docto, ven_comp_nome, ven_comp_uf, "
    "prod_codigo, ven_med_qtde, ven_med_lote, ven_data, ven_status, ven_ms");

void avisoSngpc(const QString& texto, const char* estilo = "64") {
  strMensagem = texto;
  strBotoes = QString::fromLatin1(estilo);
  strTitulo = kTituloSngpc;
  Mensagem();
}

QDate dataSngpc(const QLineEdit* e) { return QDate::fromString(e->text(), QStringLiteral("dd/MM/yyyy")); }

QVariant seqSngpc(const QComboBox* c) { return c->currentIndex() >= 0 ? c->currentData() : QVariant(); }

void escolheSngpc(QComboBox* c, const QVariant& v) {
  c->setCurrentIndex(v.isNull() ? -1 : Janelas::BuscaItemDataCombo(c, v.toInt()));
}

}  // namespace

frmSngpcVendas::frmSngpcVendas(QWidget* pai) : QDialog(pai) {
  setObjectName(QStringLiteral("frmSngpcVendas"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setProperty("Tag", QStringLiteral("SSSS"));
  auto combo = [this](const char* nome, bool editavel = false) {
    auto* c = new QComboBox(this);
    c->setObjectName(QString::fromLatin1(nome));
    c->setEditable(editavel);
    return c;
  };
  auto campo = [this](const char* nome, int max, bool codigo = false) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(nome));
    e->setMaxLength(max);
    if (codigo) {
      e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z0-9]*")), e));
      connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
        if (t != t.toUpper()) e->setText(t.toUpper());
      });
    }
    return e;
  };
  cmbTipoDoc = combo("cmbTipoDoc");
  cmbOrgExp = combo("cmbOrgExp");
  cmbUfComp = combo("cmbUfComp");
  tdbNumDocto = campo("tdbNumDocto", 30, true);
  tdbNome = campo("tdbNome", 80);
  tdbData = campo("tdbData", 10);
  tdbData->setInputMask(QStringLiteral("99/99/9999;_"));
  tdbCRM = campo("tdbCRM", 20, true);
  tdbMedico = campo("tdbMedico", 50);
  cmbConsProf = combo("cmbConsProf");
  tdbNumReceita = campo("tdbNumReceita", 10, true);
  tdbDataReceita = campo("tdbDataReceita", 10);
  tdbDataReceita->setInputMask(QStringLiteral("99/99/9999;_"));
  cmbUf = combo("cmbUf");
  cmbUsoMedicamento = combo("cmbUsoMedicamento");
  cmbTipoRec = combo("cmbTipoRec", true);
  tdbCodigo = campo("tdbCodigo", 20, true);
  tdbDescricao = campo("tdbDescricao", 50);
  tdbMS = campo("tdbMS", 20, true);
  tdbMS->setFocusPolicy(Qt::ClickFocus);
  tdbQtde = campo("tdbQtde", 3);
  tdbQtde->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,3}")), tdbQtde));
  // The sale hands in the item's batch whole (up to 20 characters).
  tdbLote = campo("tdbLote", 20, true);
  optInc = new QRadioButton(QStringLiteral("Incompleto"), this);
  optInc->setObjectName(QStringLiteral("optInc"));
  optFin = new QRadioButton(QStringLiteral("Finalizado"), this);
  optFin->setObjectName(QStringLiteral("optFin"));
  lblStatus = new QLabel(this);
  lblStatus->setObjectName(QStringLiteral("lblStatus"));

  auto* g = new QGridLayout(this);
  int l = 0;
  g->addWidget(new QLabel(QStringLiteral("Venda com produtos controlados. Informar os dados ao SNGPC"), this), l++, 0, 1, 6);
  auto poe = [&](const char* rotulo, QWidget* w, int col) {
    g->addWidget(new QLabel(QString::fromUtf8(rotulo), this), l, col);
    g->addWidget(w, l, col + 1);
  };
  poe("Tipo Documento", cmbTipoDoc, 0), poe("Orgão Expedidor", cmbOrgExp, 2), poe("UF", cmbUfComp, 4), ++l;
  poe("Nº. Documento", tdbNumDocto, 0), poe("Nome", tdbNome, 2), poe("Data Venda", tdbData, 4), ++l;
  poe("CRM", tdbCRM, 0), poe("Médico", tdbMedico, 2), poe("Conselho Profissional", cmbConsProf, 4), ++l;
  poe("Nº. Receita", tdbNumReceita, 0), poe("Data Receita", tdbDataReceita, 2), poe("UF", cmbUf, 4), ++l;
  poe("Uso Medicamentos", cmbUsoMedicamento, 0), poe("Tipo Receituario", cmbTipoRec, 2), ++l;
  poe("Código", tdbCodigo, 0), poe("Descrição", tdbDescricao, 2), poe("Reg. Min. Saúde", tdbMS, 4), ++l;
  poe("Qtde.", tdbQtde, 0), poe("Lote.", tdbLote, 2), ++l;
  g->addWidget(optInc, l, 0), g->addWidget(optFin, l++, 1);
  g->addWidget(new QLabel(QStringLiteral("Importante: Pressionar a tecla <Insert> ao término da digitação dos dados."), this), l++, 0, 1, 6);
  g->addWidget(new QLabel(QStringLiteral("Ao encontrar alguma dificuldade na digitação, informar o(a) farmacêutico(a) responsável."), this),
               l++, 0, 1, 6);
  g->addWidget(lblStatus, l, 0, 1, 6);
  QWidget* ordem[] = {cmbTipoDoc, cmbOrgExp, cmbUfComp, tdbNumDocto, tdbNome, tdbData, tdbCRM, tdbMedico, cmbConsProf,
                      tdbNumReceita, tdbDataReceita, cmbUf, cmbUsoMedicamento, cmbTipoRec, tdbCodigo, tdbDescricao, tdbQtde, tdbLote};
  for (size_t i = 0; i + 1 < std::size(ordem); ++i) setTabOrder(ordem[i], ordem[i + 1]);
  for (QWidget* w : ordem) w->installEventFilter(this);
  for (QLineEdit* e : {tdbCodigo, tdbDescricao})
    connect(e, &QLineEdit::textChanged, tdbMS, [this] { tdbMS->clear(); });

  // Load.
  ProtocoloBotoes::Participa(this, &rs);
  strTitulo = kTituloSngpc;
  tdbData->setText(ui::clock().now().date().toString(QStringLiteral("dd/MM/yyyy")));
  status(QStringLiteral("Listando contas Tabelas..."));
  const std::pair<int, QList<QComboBox*>> listas[] = {{1, {cmbTipoRec}}, {9, {cmbTipoDoc}}, {2, {cmbUsoMedicamento}},
                                                       {4, {cmbConsProf}}, {5, {cmbUf, cmbUfComp}}, {10, {cmbOrgExp}}};
  for (const auto& [tipo, caixas] : listas) {
    db::Recordset t;
    if (!abretabela(t, QStringLiteral("select tab_codigo, tab_descricao, tab_seq from ") + NomeTabela(QStringLiteral("sngpc_tabelas")) +
                           QStringLiteral(" where tab_tipo = ? order by tab_codigo"),
                    cnnBanco, 1, {tipo}))
      return;
    if (t.Eof()) continue;
    for (QComboBox* c : caixas) {
      c->clear();
      for (t.MoveFirst(); !t.Eof(); t.MoveNext()) {
        const bool comCodigo = tipo == 4 || tipo == 10;
        const QString texto = tipo == 5 ? NuloTexto(t.value(0))
                              : comCodigo ? NuloTexto(t.value(0)) + QStringLiteral(" - ") + NuloTexto(t.value(1))
                                          : NuloTexto(t.value(1));
        c->addItem(texto, t.value(2).toInt());
      }
      c->setCurrentIndex(0);
    }
  }
  status(QStringLiteral("Abrindo tabela..."));
  abre(QStringLiteral("select ") + kColunasSngpc + QStringLiteral(" from ") + NomeTabela(QStringLiteral("sngpc_vendas")) +
           QStringLiteral(" where emp_codigo = ? and est_codigo = ? and ven_status = 'F' order by ven_seq"),
       {intEmpresa, intEstab});
  titulo();
  status(QString());
}

void frmSngpcVendas::status(const QString& t) {
  lblStatus->setText(t);
  MensagemStatus(t);
}

void frmSngpcVendas::titulo() { setWindowTitle(ContaRegistros(rs, kTituloSngpc, false)); }

void frmSngpcVendas::abre(const QString& sql, const QVariantList& p) {
  if (abretabela(rs, sql, cnnBanco, 1, p)) ProtocoloBotoes::BotoesNavegacao(rs);
}

void frmSngpcVendas::Defaults() {
  const std::pair<QComboBox*, int> padroes[] = {{cmbTipoDoc, 3}, {cmbOrgExp, 47}, {cmbUfComp, 25},
                                                {cmbConsProf, 0}, {cmbUsoMedicamento, 0}, {cmbUf, 25}};
  for (const auto& [c, i] : padroes) c->setCurrentIndex(i < c->count() ? i : -1);
}

void frmSngpcVendas::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  objFormAtivo = this;
  ProtocoloBotoes::AtivaBotoes();
  // The list defaults on the first showing only: a return from the product search keeps the
  // operator's choices.
  if (!defaults_) {
    defaults_ = true;
    Defaults();
  }
  tdbNumDocto->setFocus();
}

std::optional<QDate> frmSngpcVendas::dataInterface() {
  const QString t = LeParametro(11, QStringLiteral("01"), true, QString());
  const QDate d = QDate::fromString(t.trimmed(), QStringLiteral("dd/MM/yyyy"));
  if (!d.isValid()) return std::nullopt;
  return d;
}

bool frmSngpcVendas::ConsisteCampos() {
  struct Passo {
    const char* status;
    std::function<bool()> falha;
    QWidget* campo;
    const char* mensagem;
  };
  const Passo passos[] = {
      {"Consistindo Tipo de Documento", [&] { return cmbTipoDoc->currentIndex() < 0; }, cmbTipoDoc, "Você deve selecionar um tipo de documento."},
      {"Consistindo Orgão Expedidor", [&] { return cmbOrgExp->currentIndex() < 0; }, cmbOrgExp, "Você deve selecionar um orgão expedidor."},
      {" Consistindo número do documento", [&] { return tdbNumDocto->text().isEmpty(); }, tdbNumDocto,
       "O número do documento não pode estar em branco."},
      {" Consistindo número do documento", [&] { return tdbNome->text().isEmpty(); }, tdbNome, "O nome do cliente não pode estar em branco."},
      {"Consistindo UF Do Cliente", [&] { return cmbUfComp->currentIndex() < 0; }, cmbUfComp, "Você deve selecionar um UF para o cliente."},
      {"Consistindo Data...", [&] { return !dataSngpc(tdbData).isValid(); }, tdbData, "A data da venda não pode estar em branco."},
      {"Consistindo CRM", [&] { return tdbCRM->text().isEmpty(); }, tdbCRM, "O CRM do médico não deve estar em branco."},
      {"Consistindo Nome do Médico", [&] { return tdbMedico->text().isEmpty(); }, tdbMedico, "O nome do médico não pode estar em branco."},
      {"Consistindo Conselho Profissional", [&] { return cmbConsProf->currentIndex() < 0; }, cmbConsProf,
       "Você deve selecionar um conselho profissional."},
      {"Consistindo Número da Receita", [&] { return tdbNumReceita->text().isEmpty(); }, tdbNumReceita,
       "O número da receita não pode estar em branco."},
      {"Consistindo Data da Receita", [&] { return !dataSngpc(tdbDataReceita).isValid(); }, tdbDataReceita,
       "A data da receita não pode estar em branco."},
      {"Consistindo UF Do Médico", [&] { return cmbUf->currentIndex() < 0; }, cmbUf, "Você deve selecionar um UF para o médico."},
      {"Consistindo Uso de medicamneto", [&] { return cmbUsoMedicamento->currentIndex() < 0; }, cmbUsoMedicamento,
       "Você deve selecionar um tipo de uso de medicamentos."},
      {"Consistindo Tipo de Receituario",
       [&] { return cmbTipoRec->currentIndex() < 0 || cmbTipoRec->currentText() != cmbTipoRec->itemText(cmbTipoRec->currentIndex()); },
       cmbTipoRec, "Você deve selecionar o tipo de receituario."},
      {"Consistindo código...", [&] { return tdbCodigo->text().trimmed().isEmpty(); }, tdbCodigo, "O código do produto não pode estar em branco."},
      {"Consistindo Quantidade...", [&] { return tdbQtde->text().toInt() == 0; }, tdbQtde, "A quantidade de produtos não pode estar em branco."},
      {"Consistindo Lote...", [&] { return tdbLote->text().isEmpty(); }, tdbLote, "O lote não pode estar em branco."},
      {"Consistindo Lote...", [&] { return tdbMS->text().isEmpty(); }, tdbMS, "O registro do ministério da saúde não pode estar em branco."},
  };
  status(QStringLiteral(" Consistindo Clientes"));
  for (const Passo& p : passos) {
    status(QString::fromUtf8(p.status));
    if (p.falha()) {
      avisoSngpc(QString::fromUtf8(p.mensagem));
      p.campo->setFocus();
      status(QString());
      return false;
    }
  }
  status(QString());
  return true;
}

QVariantList frmSngpcVendas::valores() {
  return {int(intEmpresa), int(intEstab), sequencia.toInt(), seqSngpc(cmbTipoRec), tdbNumReceita->text(),
          QDateTime(dataSngpc(tdbDataReceita), QTime(0, 0)), tdbMedico->text().toUpper(), tdbCRM->text(), seqSngpc(cmbConsProf),
          seqSngpc(cmbUf), seqSngpc(cmbUsoMedicamento), seqSngpc(cmbTipoDoc), seqSngpc(cmbOrgExp), tdbNumDocto->text(),
          tdbNome->text().toUpper(), seqSngpc(cmbUfComp), tdbCodigo->text(), tdbQtde->text().toInt(), tdbLote->text(),
          QDateTime(dataSngpc(tdbData), QTime(0, 0)), QStringLiteral("F"), tdbMS->text()};
}

int frmSngpcVendas::GravaRegistro(QVariantList valores) {
  // Held apart from the transaction: another counter's record does not wait for this one.
  const int seq = ReservaCodigo(QStringLiteral("sngpc_vendas"), QStringLiteral("ven_seq"),
                                QStringLiteral("emp_codigo = ? and est_codigo = ?"), {intEmpresa, intEstab});
  if (seq <= 0) vb::Err().Raise(vb::ErrDatabase, QStringLiteral("numeração de sngpc_vendas"));
  valores[2] = seq;
  Executa(QStringLiteral("insert into ") + NomeTabela(QStringLiteral("sngpc_vendas")) + QStringLiteral(" (") + kColunasSngpc +
              QStringLiteral(") values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
          valores);
  return seq;
}

void frmSngpcVendas::Incluir() {
  const auto interface = dataInterface();
  if (!interface) return;
  if (!dataSngpc(tdbData).isValid() || dataSngpc(tdbData) <= *interface) {
    avisoSngpc(QStringLiteral("Este lançamento não pode ser incluido, Já foi feito a interface com a data anterior."));
    tdbData->setFocus();
    return;
  }
  if (!ConsisteCampos()) return;
  if (gravacaoAdiada) {
    valoresAdiados = valores();
    accept();
    return;
  }
  bool aberta = false;
  try {
    status(QStringLiteral("Incluindo registro..."));
    cnnBanco.BeginTrans();
    aberta = true;
    sequencia = QString::number(GravaRegistro(valores()));
    cnnBanco.CommitTrans();
    status(QString());
    accept();
  } catch (const std::exception& e) {
    vb::Err().Set(e);
    if (aberta) cnnBanco.RollbackTrans();
    GravaLogErro(QStringLiteral("frmSngpcVendas.incluir"));
    status(QString());
    avisoSngpc(QStringLiteral("Não foi possível incluir a tabela.\n\r") + vb::Err().Description, "16");
    ProtocoloBotoes::BotoesNavegacao(rs);
  }
}

void frmSngpcVendas::Atualiza() {
  if (!ConsisteCampos()) return;
  if (!rs.isOpen() || rs.Bof() || rs.Eof() || sequencia.isEmpty()) return;
  const auto interface = dataInterface();
  if (!interface) return;
  if (rs.value(QStringLiteral("ven_data")).toDate() <= *interface) {
    avisoSngpc(QStringLiteral("Este lançamento não pode ser alterado, Já foi feito a interface para a venda deste medicamento."));
    cmbTipoDoc->setFocus();
    return;
  }
  status(QStringLiteral("Procurando registro..."));
  db::Recordset aux;
  if (!abretabela(aux, QStringLiteral("select ven_seq from ") + NomeTabela(QStringLiteral("sngpc_vendas")) +
                           QStringLiteral(" where emp_codigo = ? and est_codigo = ? and ven_seq = ?"),
                  cnnBanco, 1, {intEmpresa, intEstab, sequencia.toInt()}))
    return;
  if (aux.Eof()) {
    avisoSngpc(QStringLiteral("Venda não encontrada."));
    cmbTipoDoc->setFocus();
    status(QString());
    return;
  }
  bool aberta = false;
  try {
    status(QStringLiteral("Alterando registro..."));
    QVariantList v = valores();
    const QStringList colunas = kColunasSngpc.split(QStringLiteral(", "));
    QStringList sets;
    for (int i = 3; i < colunas.size(); ++i) sets << colunas.at(i) + QStringLiteral(" = ?");
    QVariantList p = v.mid(3);
    p << int(intEmpresa) << int(intEstab) << sequencia.toInt();
    cnnBanco.BeginTrans();
    aberta = true;
    Executa(QStringLiteral("update ") + NomeTabela(QStringLiteral("sngpc_vendas")) + QStringLiteral(" set ") + sets.join(QStringLiteral(", ")) +
                QStringLiteral(" where emp_codigo = ? and est_codigo = ? and ven_seq = ?"),
            p);
    cnnBanco.CommitTrans();
    aberta = false;
    const int seq = sequencia.toInt();
    rs.Requery();
    for (rs.MoveFirst(); !rs.Eof() && rs.value(QStringLiteral("ven_seq")).toInt() != seq;) rs.MoveNext();
    if (!rs.Eof()) Display();
    status(QString());
  } catch (const std::exception& e) {
    vb::Err().Set(e);
    if (aberta) cnnBanco.RollbackTrans();
    GravaLogErro(QStringLiteral("frmSngpcVendas.atualiza"));
    status(QString());
    avisoSngpc(QStringLiteral("Não foi possível alterar a tabela.\n\r") + vb::Err().Description, "16");
    ProtocoloBotoes::BotoesNavegacao(rs);
  }
}

void frmSngpcVendas::Excluir() {
  if (!rs.isOpen() || rs.Bof() || rs.Eof() || sequencia.isEmpty()) return;
  const auto interface = dataInterface();
  if (!interface) return;
  if (rs.value(QStringLiteral("ven_data")).toDate() <= *interface) {
    avisoSngpc(QStringLiteral("Este lançamento não pode ser excluido, Já foi feito a interface para esta Rezeza."));
    cmbTipoDoc->setFocus();
    return;
  }
  strMensagem = QStringLiteral("Confirma Exclusão da Venda do Medicamento?");
  strBotoes = QStringLiteral("292");
  strTitulo = QStringLiteral("Rezeza de Medicamento");
  Mensagem();
  strTitulo = kTituloSngpc;
  if (strResposta.toInt() != ui::Yes) return;
  status(QStringLiteral("Excluindo registro..."));
  Executa(QStringLiteral("delete from ") + NomeTabela(QStringLiteral("sngpc_vendas")) +
              QStringLiteral(" where emp_codigo = ? and est_codigo = ? and ven_seq = ?"),
          {intEmpresa, intEstab, sequencia.toInt()});
  status(QStringLiteral("Remontando cursor, aguarde ..."));
  abre(QStringLiteral("select ") + kColunasSngpc + QStringLiteral(" from ") + NomeTabela(QStringLiteral("sngpc_vendas")) +
           QStringLiteral(" where emp_codigo = ? and est_codigo = ?"),
       {intEmpresa, intEstab});
  status(QString());
  Limpar();
  cmbTipoDoc->setFocus();
}

void frmSngpcVendas::Limpar() {
  Janelas::LimpaCampos(this);
  optInc->setAutoExclusive(false);
  optFin->setAutoExclusive(false);
  optInc->setChecked(false);
  optFin->setChecked(false);
  optInc->setAutoExclusive(true);
  optFin->setAutoExclusive(true);
  titulo();
  ProtocoloBotoes::BotoesNavegacao(rs);
  Defaults();
  tdbNumDocto->setFocus();
}

void frmSngpcVendas::Procurar() {
  status(QStringLiteral("Definindo chave de pesquisa..."));
  QString sql = QStringLiteral("select ") + kColunasSngpc + QStringLiteral(" from ") + NomeTabela(QStringLiteral("sngpc_vendas")) +
                QStringLiteral(" where emp_codigo = ? and est_codigo = ?");
  QVariantList p{intEmpresa, intEstab};
  auto poe = [&](bool usa, const char* cond, const QVariant& v) {
    if (!usa) return;
    sql += QStringLiteral(" and ") + QString::fromLatin1(cond);
    p << v;
  };
  poe(!tdbNumReceita->text().isEmpty(), "ven_num_not = ?", tdbNumReceita->text());
  poe(dataSngpc(tdbData).isValid(), "ven_data = ?", QDateTime(dataSngpc(tdbData), QTime(0, 0)));
  poe(dataSngpc(tdbDataReceita).isValid(), "ven_presc_dt = ?", QDateTime(dataSngpc(tdbDataReceita), QTime(0, 0)));
  poe(!tdbCRM->text().isEmpty(), "ven_presc_numero = ?", tdbCRM->text());
  poe(!tdbNome->text().isEmpty(), "ven_comp_nome like ?", QStringLiteral("%") + tdbNome->text() + QStringLiteral("%"));
  poe(!tdbNumDocto->text().isEmpty(), "ven_comp_docto = ?", tdbNumDocto->text());
  poe(optInc->isChecked(), "ven_status = ?", QStringLiteral("I"));
  poe(optFin->isChecked(), "ven_status = ?", QStringLiteral("F"));
  status(QStringLiteral("Abrindo tabela..."));
  abre(sql, p);
  status(QString());
  if (rs.isOpen() && !rs.Eof()) {
    rs.MoveFirst();
    Display();
    return;
  }
  avisoSngpc(QStringLiteral("Não existem linhas para esta condição."));
  setWindowTitle(kTituloSngpc + QStringLiteral(" - [Registros Atuais: 0]"));
  ProtocoloBotoes::BotoesNavegacao(rs);
}

void frmSngpcVendas::Consultar() {
  objFormAtivo = this;
  frmConsulta::Instancia()->PreencheGrid(rs, kTituloSngpc, QStringLiteral("Rezeza"), QStringLiteral("frmSngpcVendas"));
}

void frmSngpcVendas::Primeiro() { ProtocoloBotoes::regprimeiro(rs); }
void frmSngpcVendas::Anterior() { ProtocoloBotoes::reganterior(rs); }
void frmSngpcVendas::Proximo() { ProtocoloBotoes::regproximo(rs); }
void frmSngpcVendas::Ultimo() { ProtocoloBotoes::regultimo(rs); }

void frmSngpcVendas::Display() {
  if (!rs.isOpen() || rs.Bof() || rs.Eof()) return;
  auto v = [this](const char* c) { return rs.value(QString::fromLatin1(c)); };
  auto data = [](const QVariant& d) { return d.isNull() ? QString() : d.toDate().toString(QStringLiteral("dd/MM/yyyy")); };
  sequencia = NuloTexto(v("ven_seq"));
  escolheSngpc(cmbTipoRec, v("ven_tp_receita"));
  escolheSngpc(cmbConsProf, v("ven_presc_cp"));
  escolheSngpc(cmbUf, v("ven_presc_uf"));
  escolheSngpc(cmbUsoMedicamento, v("ven_uso"));
  escolheSngpc(cmbUfComp, v("ven_comp_uf"));
  escolheSngpc(cmbTipoDoc, v("ven_comp_td"));
  escolheSngpc(cmbOrgExp, v("ven_comp_oe"));
  tdbNumReceita->setText(NuloTexto(v("ven_num_not")));
  tdbDataReceita->setText(data(v("ven_presc_dt")));
  tdbMedico->setText(NuloTexto(v("ven_presc_nome")));
  tdbCRM->setText(NuloTexto(v("ven_presc_numero")));
  tdbNome->setText(NuloTexto(v("ven_comp_nome")));
  tdbNumDocto->setText(NuloTexto(v("ven_comp_docto")));
  tdbCodigo->setText(NuloTexto(v("prod_codigo")));
  db::Recordset aux;
  QString descr;
  if (abretabela(aux, QStringLiteral("select prod_descr from ") + NomeTabela(QStringLiteral("produtos")) + QStringLiteral(" where prod_codigo = ?"),
                 cnnBanco, 1, {tdbCodigo->text()}) &&
      !aux.Eof())
    descr = NuloTexto(aux.value(0));
  tdbDescricao->setText(descr);
  tdbLote->setText(NuloTexto(v("ven_med_lote")));
  tdbQtde->setText(NuloTexto(v("ven_med_qtde")));
  tdbData->setText(data(v("ven_data")));
  tdbMS->setText(NuloTexto(v("ven_ms")));
  const QString st = NuloTexto(v("ven_status"));
  if (st == QLatin1String("I")) optInc->setChecked(true);
  else if (st == QLatin1String("F")) optFin->setChecked(true);
  setWindowTitle(ContaRegistros(rs, QStringLiteral("Rezeza De Medicamentos"), false));
  ProtocoloBotoes::BotoesNavegacao(rs);
}

bool frmSngpcVendas::leprodutos() {
  mostrouRegistro_ = false;
  db::Recordset aux;
  if (!abretabela(aux, QStringLiteral("select p.prod_descr, p.prod_registro_ms from ") + NomeTabela(QStringLiteral("produtos")) +
                           QStringLiteral(" p inner join ") + NomeTabela(QStringLiteral("produtos_detalhe")) +
                           QStringLiteral(" d on d.prod_codigo = p.prod_codigo where p.prod_codigo = ? and p.prod_tipo = 'P' "
                                          "and d.emp_codigo = ? and d.est_codigo = ? and d.prod_situacao = 'A'"),
                  cnnBanco, 1, {tdbCodigo->text().toUpper(), intEmpresa, intEstab}))
    return false;
  if (aux.Eof()) {
    tdbDescricao->clear();
    tdbMS->clear();
    return false;
  }
  const QString ms = NuloTexto(aux.value(1)).trimmed();
  if (ms.isEmpty()) {
    avisoSngpc(QStringLiteral("Registro do ministério da saúde não cadastrado para este produto!"));
    tdbDescricao->clear();
    tdbMS->clear();
    mostrouRegistro_ = true;
    return false;
  }
  tdbDescricao->setText(NuloTexto(aux.value(0)));
  tdbMS->setText(ms);
  return true;
}

bool frmSngpcVendas::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k != Qt::Key_Return && k != Qt::Key_Enter) return QDialog::eventFilter(o, e);
    if (o == tdbCodigo) {
      if (tdbCodigo->text().isEmpty()) {
        tdbDescricao->setFocus();
      } else if (leprodutos()) {
        tdbQtde->setFocus();
      } else if (!mostrouRegistro_) {
        avisoSngpc(QStringLiteral("Código não cadastrado."));
      }
      return true;
    }
    focusNextChild();
    return true;
  }
  if (e->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(e)->reason() != Qt::ActiveWindowFocusReason &&
      static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason) {
    if (o == tdbCRM && !tdbCRM->text().trimmed().isEmpty()) {
      db::Recordset aux;
      if (abretabela(aux, QStringLiteral("select med_nome from ") + NomeTabela(QStringLiteral("medicos")) + QStringLiteral(" where med_crm = ?"),
                     cnnBanco, 1, {tdbCRM->text()}))
        tdbMedico->setText(aux.Eof() ? QString() : NuloTexto(aux.value(0)));
    } else if (o == tdbDescricao && !tdbDescricao->text().trimmed().isEmpty() && tdbMS->text().isEmpty()) {
      db::Recordset aux;
      if (!abretabela(aux, QStringLiteral("select prod_codigo from ") + NomeTabela(QStringLiteral("produtos")) +
                               QStringLiteral(" where prod_tipo = 'P' and prod_descr_busca like ?"),
                      cnnBanco, 1, {QStringLiteral("%") + TextoBusca(tdbDescricao->text()) + QStringLiteral("%")}))
        return false;
      if (aux.RecordCount() == 1) {
        tdbCodigo->setText(NuloTexto(aux.value(0)));
        if (leprodutos()) tdbQtde->setFocus();
      } else if (aux.RecordCount() > 1) {
        if (QWidget* busca = Formularios::Cria(QStringLiteral("frmvenBuscaProd"))) {
          Formularios::MostraModal(busca);
          delete busca;
        }
        objFormAtivo = this;
      } else {
        avisoSngpc(QStringLiteral("Não foi encontrado nenhum produto contendo essa descrição!"));
        tdbDescricao->setFocus();
      }
    }
  }
  return QDialog::eventFilter(o, e);
}

void frmSngpcVendas::done(int r) {
  status(QStringLiteral("Fechando tabela..."));
  rs.Close();
  status(QString());
  QDialog::done(r);
}
