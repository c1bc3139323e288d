#include "common/buscas/frmFiltroEstoque.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/buscas/FiltroEstoque.h"
#include "common/shell/ProtocoloBotoes.h"
#include "common/shell/SessaoLogada.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Screen.h"
#include "platform/widgets/CaixaNumero.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const QString kAplicacaoFiltroEstoque = QStringLiteral("Geral");
const QString kSecaoFiltroEstoque = QStringLiteral("frmFiltroEstoque");
constexpr int kTagFiltroEstoque = Qt::UserRole;

QTreeWidget* arvoreFiltroEstoque(QWidget* pai, const char* nome) {
  auto* t = new QTreeWidget(pai);
  t->setObjectName(QString::fromLatin1(nome));
  t->setHeaderHidden(true);
  t->setColumnCount(1);
  return t;
}

CaixaNumero* faixaFiltroEstoque(QWidget* pai, const char* nome, const char* rotulo) {
  auto* c = new CaixaNumero(pai, QStringLiteral("###########0"));
  c->setObjectName(QString::fromLatin1(nome));
  c->setRotulo(QString::fromUtf8(rotulo));
  c->setNegativos(false);
  c->setMaximo(999999999999.0);
  return c;
}

QTreeWidgetItem* noFiltroEstoque(const QString& chave, const QString& texto, const QString& tag) {
  auto* no = new QTreeWidgetItem(QStringList{texto});
  no->setData(0, kTagFiltroEstoque, tag);
  no->setData(0, kTagFiltroEstoque + 1, chave);
  no->setFlags(no->flags() | Qt::ItemIsUserCheckable);
  no->setCheckState(0, Qt::Unchecked);
  return no;
}

// Every node of a tree in node order (depth first, as the tree shows them).
QList<QTreeWidgetItem*> nosFiltroEstoque(QTreeWidget* arvore) {
  QList<QTreeWidgetItem*> nos;
  for (QTreeWidgetItemIterator it(arvore); *it; ++it) nos << *it;
  return nos;
}

// The company codes of strEmpresaCodigo ("1" or "1,2"); the current company when none.
QVariantList empresasFiltroEstoque() {
  QVariantList codigos;
  for (const QString& parte : strEmpresaCodigo.split(u',', Qt::SkipEmptyParts)) {
    bool ok = false;
    const int c = parte.trimmed().toInt(&ok);
    if (ok) codigos << c;
  }
  if (codigos.isEmpty()) codigos << int(intEmpresa);
  return codigos;
}

bool marcadoFiltroEstoque(const QString& valor) {
  bool ok = false;
  return valor.trimmed().toInt(&ok) != 0 && ok;
}

}  // namespace

frmFiltroEstoque::frmFiltroEstoque(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmFiltroEstoque"));
  setWindowTitle(QStringLiteral("Filtros/Estoque"));

  chkTodos = new QCheckBox(QStringLiteral("Todas as Contas Contábeis"), this);
  chkTodos->setObjectName(QStringLiteral("chkTodos"));
  chkCCusto = new QCheckBox(QStringLiteral("Todas os Centro de Custo"), this);
  chkCCusto->setObjectName(QStringLiteral("chkCCusto"));
  chkTodosEqpto = new QCheckBox(QStringLiteral("Todos os equipamentos"), this);
  chkTodosEqpto->setObjectName(QStringLiteral("chkTodosEqpto"));
  tvwGRCC = arvoreFiltroEstoque(this, "tvwGRCC");
  tvwCCusto = arvoreFiltroEstoque(this, "tvwCCusto");
  tvwEqpto = arvoreFiltroEstoque(this, "tvwEqpto");
  tdbCContaInicial = faixaFiltroEstoque(this, "tdbCContaInicial", "Conta Cont. Inicial");
  tdbCContaFinal = faixaFiltroEstoque(this, "tdbCContaFinal", "Conta Cont. Final");
  tdbCCustoInicial = faixaFiltroEstoque(this, "tdbCCustoInicial", "Centro Custo Inicial");
  tdbCCustoFinal = faixaFiltroEstoque(this, "tdbCCustoFinal", "Centro Custo Final");
  tdbEqptoInicial = faixaFiltroEstoque(this, "tdbEqptoInicial", "Equipamento Inicial");
  tdbEqptoFinal = faixaFiltroEstoque(this, "tdbEqptoFinal", "Equipamento Final");
  cmdOK = new QPushButton(QStringLiteral("&Filtrar"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  cmdOK->setToolTip(QStringLiteral("(F5) - Efetua Filtro"));
  cmdOK->setAutoDefault(false);
  cmdCancela = new QPushButton(QStringLiteral("&Cancelar"), this);
  cmdCancela->setObjectName(QStringLiteral("cmdCancela"));
  cmdCancela->setToolTip(QStringLiteral("(Esc) - Cancela operação sem filtrar"));
  cmdCancela->setAutoDefault(false);

  auto* grupos = new QHBoxLayout;
  auto grupo = [&](QCheckBox* todos, QTreeWidget* arvore, CaixaNumero* inicial, CaixaNumero* final,
                   const char* rotuloInicial, const char* rotuloFinal) {
    auto* caixa = new QGroupBox(this);
    auto* l = new QGridLayout(caixa);
    l->addWidget(todos, 0, 0, 1, 2);
    l->addWidget(arvore, 1, 0, 1, 2);
    l->addWidget(new QLabel(QString::fromUtf8(rotuloInicial), caixa), 2, 0);
    l->addWidget(new QLabel(QString::fromUtf8(rotuloFinal), caixa), 2, 1);
    l->addWidget(inicial, 3, 0);
    l->addWidget(final, 3, 1);
    grupos->addWidget(caixa);
  };
  grupo(chkTodos, tvwGRCC, tdbCContaInicial, tdbCContaFinal, "Conta Cont. Inicial", "Conta Cont. Final");
  grupo(chkCCusto, tvwCCusto, tdbCCustoInicial, tdbCCustoFinal, "Centro Custo Inicial", "Centro Custo Final");
  grupo(chkTodosEqpto, tvwEqpto, tdbEqptoInicial, tdbEqptoFinal, "Equipamento Inicial", "Equipamento Final");
  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  botoes->addWidget(cmdOK);
  botoes->addWidget(cmdCancela);
  auto* v = new QVBoxLayout(this);
  v->addLayout(grupos, 1);
  v->addLayout(botoes);
  resize(900, 480);

  connect(chkTodos, &QCheckBox::clicked, this, &frmFiltroEstoque::chkTodos_Click);
  connect(chkCCusto, &QCheckBox::clicked, this, &frmFiltroEstoque::chkCCusto_Click);
  connect(chkTodosEqpto, &QCheckBox::clicked, this, &frmFiltroEstoque::chkTodosEqpto_Click);
  connect(cmdOK, &QPushButton::clicked, this, &frmFiltroEstoque::cmdOK_Click);
  connect(cmdCancela, &QPushButton::clicked, this, &frmFiltroEstoque::cmdCancela_Click);
  connect(tvwGRCC, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* no, int) { noMarcado(no); });
  for (QCheckBox* c : {chkTodos, chkCCusto, chkTodosEqpto}) c->installEventFilter(this);

  // Window list, centring, and on activation objFormAtivo and the tool bar; no keys of its own.
  ProtocoloBotoes::Participa(this, nullptr, ProtocoloBotoes::SemTeclas);
  carregado_ = carrega();
  ui::screen().setMousePointer(ui::vbDefault);
  FuncoesDiv::MensagemStatus(QString());
  if (!carregado_) return;
  for (QCheckBox* c : {chkTodos, chkTodosEqpto, chkCCusto})
    c->setChecked(marcadoFiltroEstoque(
        settings::GetSetting(kAplicacaoFiltroEstoque, kSecaoFiltroEstoque, c->objectName(), QStringLiteral("1"))));
  chkCCusto_Click();
  chkTodosEqpto_Click();
  chkTodos_Click();
}

bool frmFiltroEstoque::carrega() {
  const QVariantList empresas = empresasFiltroEstoque();
  QStringList marcas;
  for (qsizetype i = 0; i < empresas.size(); ++i) marcas << QStringLiteral("?");
  const QString emEmpresas = QStringLiteral(" in (") + marcas.join(u',') + u')';

  strSql = QStringLiteral("select distinct pc_codigo, pc_descricao, pc_conta from ") +
           FuncoesDiv::NomeTabela(QStringLiteral("plano_contas")) + QStringLiteral(" where emp_codigo") + emEmpresas +
           QStringLiteral(" and pc_desabilitado = 'N' order by pc_conta");
  if (!FuncoesDiv::abretabela(adoRSAux, strSql, cnnBanco, 1, empresas)) return false;
  FuncoesDiv::MensagemStatus(QStringLiteral("Listando contas contábeis..."));
  tvwGRCC->clear();
  QList<FiltroEstoque::LinhaConta> linhas;
  for (; !adoRSAux.Eof(); adoRSAux.MoveNext())
    linhas.append({adoRSAux.value("pc_codigo"), FuncoesDiv::NuloTexto(adoRSAux.value("pc_descricao")),
                   FuncoesDiv::NuloTexto(adoRSAux.value("pc_conta"))});
  adoRSAux.Close();
  const QList<FiltroEstoque::NoConta> contas = FiltroEstoque::MontaContas(linhas);
  QList<QTreeWidgetItem*> itens;
  {
    const QSignalBlocker bloqueio(tvwGRCC);
    for (const FiltroEstoque::NoConta& c : contas) {
      QTreeWidgetItem* no = noFiltroEstoque(c.chave, c.texto, c.tag);
      if (c.nivel == 1) {
        QFont f = no->font(0);
        f.setBold(true);
        no->setFont(0, f);
        no->setForeground(0, Qt::blue);
      }
      if (c.pai >= 0) itens[c.pai]->addChild(no);
      else tvwGRCC->addTopLevelItem(no);
      itens << no;
    }
  }
  tvwGRCC->collapseAll();

  FuncoesDiv::MensagemStatus(QStringLiteral("Listando centros de custos..."));
  strSql = QStringLiteral("select distinct cc_codigo, cc_descricao from ") + FuncoesDiv::NomeTabela(QStringLiteral("ccusto")) +
           QStringLiteral(" where emp_codigo") + emEmpresas + QStringLiteral(" and cc_desabilitado = 'N' order by cc_descricao");
  if (!FuncoesDiv::abretabela(adoRSAux, strSql, cnnBanco, 1, empresas)) return false;
  tvwCCusto->clear();
  for (; !adoRSAux.Eof(); adoRSAux.MoveNext()) {
    const QString tag = FiltroEstoque::Codigo(adoRSAux.value("cc_codigo")).value_or(QString());
    tvwCCusto->addTopLevelItem(noFiltroEstoque(QStringLiteral("g") + tag, FuncoesDiv::NuloTexto(adoRSAux.value("cc_descricao")), tag));
  }
  adoRSAux.Close();

  FuncoesDiv::MensagemStatus(QStringLiteral("Listando os equipamentos..."));
  strSql = QStringLiteral("select distinct EQUI_CODIGO, EQUI_DESCRICAO from ") +
           FuncoesDiv::NomeTabela(QStringLiteral("EQUIPAMENTOS")) +
           QStringLiteral(" where EMP_CODIGO = ? and EST_CODIGO = ? and EQUI_DESABILITADO = 'N' order by EQUI_CODIGO");
  if (!FuncoesDiv::abretabela(adoRSAux, strSql, cnnBanco, 1, {int(intEmpresa), int(intEstab)})) return false;
  tvwEqpto->clear();
  for (; !adoRSAux.Eof(); adoRSAux.MoveNext()) {
    const QString tag = FiltroEstoque::Codigo(adoRSAux.value("EQUI_CODIGO")).value_or(QString());
    tvwEqpto->addTopLevelItem(noFiltroEstoque(QStringLiteral("e") + tag, FuncoesDiv::NuloTexto(adoRSAux.value("EQUI_DESCRICAO")), tag));
  }
  adoRSAux.Close();
  return true;
}

void frmFiltroEstoque::aplicaTodos(QCheckBox* caixa, QTreeWidget* arvore, CaixaNumero* inicial, CaixaNumero* final) {
  const bool todos = caixa->isChecked();
  arvore->setEnabled(!todos);
  inicial->setEnabled(!todos);
  final->setEnabled(!todos);
  if (todos) {
    inicial->setValor(0);
    final->setValor(0);
  }
  propagando_ = true;
  for (QTreeWidgetItem* no : nosFiltroEstoque(arvore)) no->setCheckState(0, todos ? Qt::Checked : Qt::Unchecked);
  propagando_ = false;
}

void frmFiltroEstoque::chkTodos_Click() { aplicaTodos(chkTodos, tvwGRCC, tdbCContaInicial, tdbCContaFinal); }
void frmFiltroEstoque::chkCCusto_Click() { aplicaTodos(chkCCusto, tvwCCusto, tdbCCustoInicial, tdbCCustoFinal); }
void frmFiltroEstoque::chkTodosEqpto_Click() { aplicaTodos(chkTodosEqpto, tvwEqpto, tdbEqptoInicial, tdbEqptoFinal); }

void frmFiltroEstoque::noMarcado(QTreeWidgetItem* no) {
  if (propagando_) return;
  propagando_ = true;
  const Qt::CheckState estado = no->checkState(0);
  if (estado == Qt::Checked) no->setExpanded(true);
  QList<QTreeWidgetItem*> pendentes;
  for (int i = 0; i < no->childCount(); ++i) pendentes << no->child(i);
  while (!pendentes.isEmpty()) {
    QTreeWidgetItem* d = pendentes.takeFirst();
    d->setCheckState(0, estado);
    if (d->childCount() > 0) d->setExpanded(true);
    for (int i = 0; i < d->childCount(); ++i) pendentes << d->child(i);
  }
  propagando_ = false;
}

QTreeWidgetItem* frmFiltroEstoque::NoDoCodigo(QTreeWidget* arvore, const QString& tag) {
  for (QTreeWidgetItem* no : nosFiltroEstoque(arvore))
    if (no->data(0, kTagFiltroEstoque).toString() == tag) return no;
  return nullptr;
}

bool frmFiltroEstoque::consisteFaixa(CaixaNumero* inicial, CaixaNumero* final, const QString& mensagem) {
  const std::optional<double> i = inicial->valor(), f = final->valor();
  if (!i || !f || *i <= *f) return true;
  strMensagem = mensagem;
  strBotoes = QStringLiteral("64");
  strTitulo = QStringLiteral("Geral");
  FuncoesDiv::Mensagem();
  ui::screen().setMousePointer(ui::vbDefault);
  FuncoesDiv::MensagemStatus(QString());
  final->setFocus();
  return false;
}

void frmFiltroEstoque::cmdOK_Click() {
  String_Filtro_est.clear();
  FuncoesDiv::MensagemStatus(QStringLiteral("Consistindo..."));
  ui::screen().setMousePointer(ui::vbHourglass);
  if (!consisteFaixa(tdbCContaInicial, tdbCContaFinal,
                     QStringLiteral("A data final da conta contábil deve ser maior que a data inicial.")) ||
      !consisteFaixa(tdbCCustoInicial, tdbCCustoFinal,
                     QStringLiteral("A data final do centro de custo deve ser maior que a data inicial.")) ||
      !consisteFaixa(tdbEqptoInicial, tdbEqptoFinal,
                     QStringLiteral("A data final do equipamento deve ser maior que a data inicial.")))
    return;

  auto escolha = [](QCheckBox* todos, QTreeWidget* arvore, CaixaNumero* inicial, CaixaNumero* final, const QString& letra,
                    const QString& campo) {
    FiltroEstoque::Escolha e;
    e.letra = letra;
    e.campo = campo;
    e.todos = todos->isChecked();
    if (e.todos) return e;
    const QList<QTreeWidgetItem*> nos = nosFiltroEstoque(arvore);
    for (qsizetype n = 0; n < nos.size(); ++n) {
      FuncoesDiv::Progresso(double(n + 1) * 100.0 / double(nos.size()));
      if (nos[n]->checkState(0) == Qt::Checked) e.marcados << nos[n]->data(0, kTagFiltroEstoque).toString();
    }
    if (const auto v = inicial->valor()) e.inicial = qlonglong(*v);
    if (const auto v = final->valor()) e.final = qlonglong(*v);
    return e;
  };
  const FiltroEstoque::Escolha contas =
      escolha(chkTodos, tvwGRCC, tdbCContaInicial, tdbCContaFinal, Letra_FiltraPC, Campo_FiltraPC);
  const FiltroEstoque::Escolha centros =
      escolha(chkCCusto, tvwCCusto, tdbCCustoInicial, tdbCCustoFinal, Letra_FiltraCC, Campo_FiltraCC);
  const FiltroEstoque::Escolha equipamentos =
      escolha(chkTodosEqpto, tvwEqpto, tdbEqptoInicial, tdbEqptoFinal, Letra_FiltraEQ, Campo_FiltraEQ);
  String_filtro_est_Tudo = chkTodos->isChecked() || chkCCusto->isChecked();
  String_Filtro_est = FiltroEstoque::Fragmento(contas, centros, equipamentos);
  ui::screen().setMousePointer(ui::vbDefault);
  FuncoesDiv::MensagemStatus(QString());
  accept();
}

void frmFiltroEstoque::cmdCancela_Click() { reject(); }

void frmFiltroEstoque::done(int resultado) {
  // A load that stopped early never restored the boxes: what they show is not the choice.
  if (carregado_)
    for (QCheckBox* c : {chkTodos, chkTodosEqpto, chkCCusto})
      settings::SaveSetting(kAplicacaoFiltroEstoque, kSecaoFiltroEstoque, c->objectName(),
                            c->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
  if (objFormAtivo == this) objFormAtivo = nullptr;
  QDialog::done(resultado);
}

bool frmFiltroEstoque::eventFilter(QObject* alvo, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      QWidget* proximo = nullptr;
      if (alvo == chkTodos) proximo = chkTodos->isChecked() ? static_cast<QWidget*>(chkCCusto) : tvwGRCC;
      else if (alvo == chkCCusto) proximo = chkCCusto->isChecked() ? static_cast<QWidget*>(chkTodosEqpto) : tvwCCusto;
      else if (alvo == chkTodosEqpto) proximo = chkTodosEqpto->isChecked() ? static_cast<QWidget*>(cmdOK) : tvwEqpto;
      if (proximo) {
        proximo->setFocus();
        return true;
      }
    }
  }
  return QDialog::eventFilter(alvo, e);
}
