#include "masterdata/registros/frmcadCondicoes.h"
#include "masterdata/cadastro/ListasCadastro.h"

#include "common/FuncoesDiv.h"
#include "common/InsercaoEmLote.h"
#include "common/ParamChaves.h"
#include "common/Sessao.h"
#include "common/relatorio/Relatorio.h"
#include "masterdata/RegrasExclusao.h"
#include "masterdata/cadastro/acrListaCadastro.h"
#include "masterdata/registros/Registros.h"
#include "platform/vb/Variant.h"
#include "platform/widgets/CaixaNumero.h"
#include "platform/widgets/KitJanela.h"

#include <algorithm>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QTableWidget>

using Cadastro::Membro;
using FuncoesDiv::MensagemStatus;
using FuncoesDiv::NuloTexto;

namespace {

const QLocale kBr(QLocale::Portuguese, QLocale::Brazil);
const char* const kCarencias[] = {"T", "S", "D", "Q", "M"};
// The parameters 6/14 to 6/17 of the kinds 1 to 4: "name;position".
constexpr std::initializer_list<Param::ParamKey> kTiposCondicao = {Param::PagamentoPrazo, Param::PagamentoCaixa,
                                                           Param::PagamentoCartao, Param::PagamentoContraEntrega};

QString valorTexto(const QVariant& v) {
  const auto c = vb::IsNull(v) || !v.isValid() ? std::optional<vb::Currency>(vb::Currency(0))
                                               : vb::Currency::tryParse(v.toString());
  return kBr.toString(c.value_or(vb::Currency(0)).toDouble(), 'f', 2);
}

}  // namespace

namespace Registros {

Membro Condicoes() {
  Membro m = Base("frmcadCondicoes", "Cadastro de Condições de Pagamento", "cond_pagto", "cpr_num", "cpr_descricao",
                  "cpr_desabilitado");
  m.legenda = QStringLiteral("Condições de Pagamento");
  m.transacao = true;
  m.nuloDesabilitado = Cadastro::FlagNulo::Limpo;
  m.digitos = 9;
  m.tamanhoDescricao = 50;
  m.legendaDesabilitado = QStringLiteral("Desabilitado");
  m.procuraComoDigitada = true;
  m.textos.statusExclusao = QStringLiteral("Excluindo registro...");
  m.textos.faltaChave = QStringLiteral("Número não pode ser zero.");
  m.textos.faltaDescricao = QStringLiteral("Descrição não pode ser em branco.");
  m.textos.incluirRecusa = QStringLiteral("Condição já cadastrada.");
  m.textos.incluirFalha = QStringLiteral("Não foi possível incluir a condição.");
  m.textos.atualizarRecusa = QStringLiteral("Condição não cadastrada.");
  m.textos.perguntaExclusao = QStringLiteral("Confirma Exclusão da Condição de Pagamento?");
  m.textos.statusAtualiza = QStringLiteral("Atualizando registro...");
  m.textos.statusProcura = QStringLiteral("Definindo chave de pesquisa...");
  Cadastro::TitulosTabela(m.textos, QStringLiteral("cond_pagto"));
  m.textos.tituloAtualizaFalha = m.textos.tituloAtualiza;
  m.textos.tituloAtualiza = m.textos.tituloInclusao;  // the refusal of an update carries the include title
  m.consultaTitulo = QStringLiteral("Condição");
  m.consultaLayout = QStringLiteral("cond_pagto");
  m.lista = Cadastro::ListaCadastro(QStringLiteral("acrCondPag"));
  m.exclusao = [](const Cadastro::LinhaExclusao& l) {
    return Regras_Cadastro::rgr_excl_cpr(FuncoesDiv::NuloNumero(l.linha->value(QStringLiteral("emp_codigo"))),
                                         NuloTexto(l.linha->value(QStringLiteral("cpr_num"))));
  };
  return m;
}

}  // namespace Registros

frmcadCondicoes::frmcadCondicoes() : CadastroPadrao(Registros::Condicoes()) {
  QGridLayout* g = areaCampos();
  auto rotulado = [&](const char* texto, QWidget* w) { campo(QString::fromUtf8(texto), w); };
  auto proxima = [g] { return g->count() == 0 ? 0 : g->rowCount(); };
  auto* oper = new QButtonGroup(this);
  const char* opers[] = {"Acréscimo", "Desconto"};
  const char* dicas[] = {"selecione para acrescentar uma porcentagem", "selecione para descontar uma porcentagem"};
  for (int i = 0; i < 2; ++i) {
    optOper[i] = new QRadioButton(QString::fromUtf8(opers[i]), this);
    optOper[i]->setObjectName(QStringLiteral("optOper_%1").arg(i));
    optOper[i]->setToolTip(QString::fromUtf8(dicas[i]));
    oper->addButton(optOper[i]);
    g->addWidget(optOper[i], 0, i);
  }
  // The percentages of the condition: "##,###,##0.00", up to 99.999.999,99.
  auto percentual = [](QWidget* pai, const char* nome) {
    auto* c = widgets::Nomeado(new CaixaNumero(pai, QStringLiteral("##,###,##0.00")), nome);
    c->setMaximo(99999999.99);
    c->setAlignment(Qt::AlignRight);
    return c;
  };
  tdbValor = percentual(this, "tdbValor");
  rotulado("Valor", tdbValor);
  cmbAPartir = new QComboBox(this);
  cmbAPartir->setObjectName(QStringLiteral("cmbAPartir"));
  cmbAPartir->addItems({QStringLiteral("Do Pedido"), QStringLiteral("Da Entrega")});
  rotulado("A partir", cmbAPartir);
  cmbCarencia = new QComboBox(this);
  cmbCarencia->setObjectName(QStringLiteral("cmbCarencia"));
  cmbCarencia->addItems({QStringLiteral("Da Data"), QStringLiteral("Da Semana"), QStringLiteral("Da Dezana"),
                         QStringLiteral("Da Quinzena"), QStringLiteral("Do Mês")});
  cmbCarencia->setToolTip(QStringLiteral("determina carência para cálculo das parcelas"));
  rotulado("Carência", cmbCarencia);
  chkVencto = new QCheckBox(QStringLiteral("Permitir ajustar vencimento"), this);
  chkVencto->setObjectName(QStringLiteral("chkVencto"));
  g->addWidget(chkVencto, proxima(), 0, 1, 3);

  auto* pos = new QGroupBox(QStringLiteral("P.O.S"), this);
  auto* gp = new QGridLayout(pos);
  cmbPos = new QComboBox(pos);
  cmbPos->setObjectName(QStringLiteral("cmbPos"));
  tdbTaxaCar = percentual(pos, "tdbTaxaCar");
  gp->addWidget(new QLabel(QStringLiteral("POS"), pos), 0, 0);
  gp->addWidget(cmbPos, 0, 1);
  auto* lblTaxa = new QLabel(QStringLiteral("Taxa"), pos);
  lblTaxa->setBuddy(tdbTaxaCar);
  gp->addWidget(lblTaxa, 1, 0);
  gp->addWidget(tdbTaxaCar, 1, 1);
  g->addWidget(pos, proxima(), 0, 1, 3);

  auto* prazo = new QGroupBox(QStringLiteral("Prazo em"), this);
  auto* gz = new QGridLayout(prazo);
  auto* unidade = new QButtonGroup(this);
  optDias = new QRadioButton(QStringLiteral("Dias"), prazo);
  optDias->setObjectName(QStringLiteral("optDias"));
  optMes = new QRadioButton(QStringLiteral("Mês"), prazo);
  optMes->setObjectName(QStringLiteral("optMes"));
  unidade->addButton(optDias);
  unidade->addButton(optMes);
  chkFixas = new QCheckBox(QStringLiteral(" Iguais"), prazo);
  chkFixas->setObjectName(QStringLiteral("chkFixas"));
  chkFixas->setToolTip(QStringLiteral("Neste caso informe somente o total de parcelas mensais"));
  chkParcelas = new QCheckBox(QStringLiteral("Permite alterar parcelas"), prazo);
  chkParcelas->setObjectName(QStringLiteral("chkParcelas"));
  chkParcelas->setToolTip(QStringLiteral(
      "Neste caso você pode alterar as parcelas na hora da venda conforme a quantidade de parcelas cadastrada..."));
  gz->addWidget(optDias, 0, 0);
  gz->addWidget(optMes, 0, 1);
  gz->addWidget(chkFixas, 0, 2);
  gz->addWidget(chkParcelas, 1, 0, 1, 3);
  g->addWidget(prazo, proxima(), 0, 1, 3);
  for (QAbstractButton* b : {static_cast<QAbstractButton*>(optDias), static_cast<QAbstractButton*>(optMes),
                             static_cast<QAbstractButton*>(chkFixas)})
    connect(b, &QAbstractButton::toggled, this, [this] { AtualizaRotuloPrazo(); });

  lblPrazo = new QLabel(QStringLiteral("Prazo (Dias)"), this);
  lblPrazo->setObjectName(QStringLiteral("Label1_5"));
  tdbPrazoParc = new CaixaNumero(this, QStringLiteral("###0"));
  tdbPrazoParc->setObjectName(QStringLiteral("tdbPrazoParc"));
  tdbPrazoParc->setMaximo(9999);
  tdbPrazoParc->setNegativos(false);
  tdbPrazoParc->setObrigatorio(true);
  tdbPrazoParc->setAlignment(Qt::AlignRight);
  lblPrazo->setBuddy(tdbPrazoParc);  // the messages name the box by its label
  cmbCondicoes = new QComboBox(this);
  cmbCondicoes->setObjectName(QStringLiteral("cmbCondicoes"));
  const int r = proxima();
  g->addWidget(lblPrazo, r, 0);
  g->addWidget(new QLabel(QStringLiteral("Condições"), this), r, 1);
  g->addWidget(tdbPrazoParc, r + 1, 0);
  g->addWidget(cmbCondicoes, r + 1, 1, 1, 2);
  tdgParcelas = new QTableWidget(0, 3, this);
  tdgParcelas->setObjectName(QStringLiteral("tdgParcelas"));
  tdgParcelas->setHorizontalHeaderLabels({QStringLiteral("Prazo "), QStringLiteral("Percentual (%)"),
                                          QStringLiteral("Condições")});
  // Each column as wide as its heading at least.
  for (int i = 0; i < tdgParcelas->columnCount(); ++i)
    tdgParcelas->setColumnWidth(i, std::max(tdgParcelas->columnWidth(i), tdgParcelas->horizontalHeader()->sectionSizeHint(i)));
  tdgParcelas->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tdgParcelas->setSelectionBehavior(QAbstractItemView::SelectRows);
  tdgParcelas->setSelectionMode(QAbstractItemView::ExtendedSelection);
  g->addWidget(tdgParcelas, proxima(), 0, 1, 3);
  cmbCondicoes->installEventFilter(this);
  tdgParcelas->installEventFilter(this);

  enterVaiPara(cmbAPartir, cmbCarencia);
  enterVaiPara(cmbCarencia, optOper[0]);
  enterVaiPara(optOper[0], tdbValor);
  enterVaiPara(optOper[1], tdbValor);
  enterVaiPara(cmbPos, chkVencto);
  enterVaiPara(chkVencto, chkDesab);
  enterVaiPara(chkDesab, optDias);
  enterVaiPara(optDias, chkParcelas);
  enterVaiPara(chkFixas, chkParcelas);
  enterVaiPara(optMes, tdbPrazoParc);
  enterVaiPara(chkParcelas, tdbPrazoParc);

  optDias->setChecked(true);
  CarregaPos();
  CarregaTipos();
}

// ---- Kinds and terminals

QString frmcadCondicoes::NomeTipo(int k) {
  const QString p = FuncoesDiv::LeParametro(6, QString::number(13 + k), false, QString()).trimmed();
  // A value without a semicolon is the name itself.
  return p.section(QLatin1Char(';'), 0, 0);
}

void frmcadCondicoes::CarregaTipos() {
  struct Tipo {
    QString nome, posicao;
    int k;
  };
  QList<Tipo> tipos;
  Param::LoteParametros lote;
  const Param::UsaLote usa(lote);
  lote.Le(kTiposCondicao);
  for (int k = 1; k <= 4; ++k) {
    const QString p = FuncoesDiv::LeParametro(6, QString::number(13 + k), false, QString()).trimmed();
    if (p.isEmpty()) continue;
    const int ponto = p.indexOf(QLatin1Char(';'));
    tipos.append({p.section(QLatin1Char(';'), 0, 0), ponto < 0 ? QString() : p.mid(ponto + 1, 1), k});
  }
  if (tipos.isEmpty()) return;
  cmbCondicoes->clear();
  for (int posicao = 1; posicao <= 4; ++posicao)
    for (const Tipo& t : tipos)
      if (t.posicao == QString::number(posicao)) {
        cmbCondicoes->addItem(t.nome, t.k);
        break;
      }
  cmbCondicoes->setCurrentIndex(cmbCondicoes->count() > 0 ? 0 : -1);
}

void frmcadCondicoes::CarregaPos() {
  db::Recordset rs;
  strSql = QStringLiteral("select POS_NUMERO, POS_ABREV from ") + FuncoesDiv::NomeTabela(QStringLiteral("pos")) +
           QStringLiteral(" ORDER BY POS_ABREV");
  if (!FuncoesDiv::abretabela(rs, strSql, cnnBanco, 1)) return;
  for (; !rs.Eof(); rs.MoveNext()) cmbPos->addItem(NuloTexto(rs.value(1)), FuncoesDiv::NuloNumero(rs.value(0)));
  cmbPos->setCurrentIndex(-1);
}

void frmcadCondicoes::AtualizaRotuloPrazo() {
  chkFixas->setEnabled(optMes->isChecked());
  lblPrazo->setText(!optMes->isChecked() ? QStringLiteral("Prazo (Dias)")
                    : chkFixas->isChecked() ? QStringLiteral("Qtd. Parcelas")
                                            : QStringLiteral("Prazo (Mês)"));
}

// ---- The term list

void frmcadCondicoes::MostraPrazos() {
  tdgParcelas->setRowCount(int(xaPrazos.size()));
  for (int i = 0; i < xaPrazos.size(); ++i) {
    const Prazo& p = xaPrazos[i];
    tdgParcelas->setItem(i, 0, new QTableWidgetItem(QString::number(p.prazo)));
    tdgParcelas->setItem(i, 1, new QTableWidgetItem(kBr.toString(p.perc.toDouble(), 'f', 2) + QStringLiteral("%")));
    tdgParcelas->setItem(i, 2, new QTableWidgetItem(p.nome));
  }
  if (!xaPrazos.isEmpty()) tdgParcelas->setCurrentCell(0, 0);
}

void frmcadCondicoes::cmbCondicoes_Enter() {
  // A term needs a kind: with none chosen nothing is added.
  if (cmbCondicoes->currentIndex() < 0) return;
  const QString nome = cmbCondicoes->currentText();
  const QString codigo = FuncoesDiv::ZerosEsquerda(cmbCondicoes->currentData().toInt(), 9);
  const std::optional<double> valor = tdbPrazoParc->valor();
  if (chkFixas->isChecked() && optMes->isChecked()) {
    if (!valor || *valor <= 0) return;
    const int n = int(*valor);
    xaPrazos.clear();
    for (int i = 0; i <= n; ++i) xaPrazos.append({i, vb::Currency(0), nome, codigo});
  } else {
    // An empty or refused term is told, never taken as 0.
    if (!tdbPrazoParc->consiste()) return;
    xaPrazos.append({int(*valor), vb::Currency(0), nome, codigo});
  }
  MostraPrazos();
  tdbPrazoParc->setValor(0);
  tdbPrazoParc->setFocus();
}

void frmcadCondicoes::RemovePrazosSelecionados() {
  QList<int> linhas;
  for (const QModelIndex& i : tdgParcelas->selectionModel()->selectedRows()) linhas << i.row();
  std::sort(linhas.begin(), linhas.end(), std::greater<int>());
  for (int l : linhas)
    if (l >= 0 && l < xaPrazos.size()) xaPrazos.removeAt(l);
  MostraPrazos();
}

void frmcadCondicoes::CarregaPrazos() {
  if (chave->text().trimmed().toLongLong() == 0) return;
  // The terms and the kinds' names in one read, not a parameter read a term.
  const db::Connection::Leitura termos{
      QStringLiteral("select cpr_prazo, cpr_perc, cpr_condicao from ") +
          FuncoesDiv::NomeTabela(QStringLiteral("cond_pagto_prazos")) +
          QStringLiteral(" where emp_codigo = ? and cpr_num = ? order by cpr_parcela"),
      {int(intEmpresa), chave->text().trimmed().toLongLong()}};
  FuncoesDiv::LeiturasProntas prontas;
  prontas.le(cnnBanco, {Param::LoteParametros::Leitura(kTiposCondicao), termos});
  Param::LoteParametros tipos;
  const Param::UsaLote lote(tipos);
  tipos.Le(kTiposCondicao);
  strSql = termos.first;
  xaPrazos.clear();
  QVector<QVector<QVariantList>> linhas;
  if (FuncoesDiv::abreLeituras(cnnBanco, {termos}, linhas)) {
    for (const QVariantList& l : linhas.value(0)) {
      const QString codigo = NuloTexto(l.value(2));
      const QVariant perc = l.value(1);
      xaPrazos.append({FuncoesDiv::NuloNumero(l.value(0)),
                       vb::IsNull(perc) || !perc.isValid() ? vb::Currency(0)
                                                           : vb::Currency::tryParse(perc.toString()).value_or(vb::Currency(0)),
                       NomeTipo(codigo.toInt()), codigo});
    }
  }
  MostraPrazos();
}

void frmcadCondicoes::Imprimir() {
  strSql = QStringLiteral("select a.*, b.cpr_parcela,b.cpr_prazo,b.cpr_perc from ") +
           FuncoesDiv::NomeTabela(QStringLiteral("cond_pagto_prazos")) + QStringLiteral(" b, ") +
           FuncoesDiv::NomeTabela(QStringLiteral("cond_pagto")) +
           QStringLiteral(" a where a.emp_codigo = b.emp_codigo and a.cpr_num = b.cpr_num and a.emp_codigo = ?"
                          " order by a.cpr_num, b.cpr_parcela");
  if (!FuncoesDiv::abretabela(adoRSRelatorio, strSql, cnnBanco, 1, {int(intEmpresa)})) return;
  acrListaCadastro& desenho = acrListaCadastro::instancia(membro().lista);
  desenho.setRegistros(&adoRSRelatorio);
  FuncoesDiv::AbreRelatorio(adoRSRelatorio, desenho);
}

// ---- The family's hooks

bool frmcadCondicoes::ConsisteCamposProprios() {
  auto recusa = [&](const QString& texto, QWidget* w) {
    mensagem(texto, "64", QStringLiteral("Consistência"));
    w->setFocus();
    return false;
  };
  MensagemStatus(QStringLiteral("Consistindo a partir..."));
  if (cmbAPartir->currentIndex() < 0) return recusa(QStringLiteral("Favor selecionar a partir."), cmbAPartir);
  MensagemStatus(QStringLiteral("Consistindo a carência..."));
  if (cmbCarencia->currentIndex() < 0) return recusa(QStringLiteral("Favor selecionar a carência."), cmbCarencia);
  // A refused percentage is told by its box and nothing is written.
  for (CaixaNumero* e : {tdbValor, tdbTaxaCar})
    if (!e->consiste()) return false;
  MensagemStatus(QStringLiteral("Consistindo os prazos..."));
  if (xaPrazos.isEmpty())
    return recusa(QStringLiteral("Favor incluir pelo menos uma parcela (prazo e percentual)."), tdbPrazoParc);
  int anterior = -1;
  for (int i = 0; i < xaPrazos.size(); ++i) {
    if (xaPrazos[i].prazo <= anterior)
      return recusa(QStringLiteral("Prazo da parcela número ") + QString::number(i + 1) +
                        QStringLiteral(" menor ou igual que a anterior, favor corrigir."),
                    tdbPrazoParc);
    anterior = xaPrazos[i].prazo;
  }
  return true;
}

void frmcadCondicoes::GravaCamposProprios(db::Recordset& rs) {
  auto sn = [](const QCheckBox* c) { return c->isChecked() ? QStringLiteral("S") : QStringLiteral("N"); };
  rs.setValue(QStringLiteral("cpr_operacao"), optOper[0]->isChecked() ? QStringLiteral("+") : QStringLiteral("-"));
  rs.setValue(QStringLiteral("cpr_valor"), tdbValor->valorOuZero());
  rs.setValue(QStringLiteral("cpr_apartir"), cmbAPartir->currentIndex() == 0 ? QStringLiteral("P") : QStringLiteral("E"));
  rs.setValue(QStringLiteral("cpr_carencia"), QString::fromLatin1(kCarencias[qBound(0, cmbCarencia->currentIndex(), 4)]));
  rs.setValue(QStringLiteral("cpr_vencto"), sn(chkVencto));
  rs.setValue(QStringLiteral("cpr_dia_mes"), optDias->isChecked() ? QStringLiteral("D") : QStringLiteral("M"));
  rs.setValue(QStringLiteral("cpr_taxa"), tdbTaxaCar->valorOuZero());
  rs.setValue(QStringLiteral("cpr_pos"), cmbPos->currentIndex() < 0 ? 0 : cmbPos->currentData().toInt());
  rs.setValue(QStringLiteral("cpr_perm_parc"), sn(chkParcelas));
}

void frmcadCondicoes::GravaDependentes() {
  const QVariant numero = chave->text().trimmed().toLongLong();
  strCmd = QStringLiteral("delete from ") + FuncoesDiv::NomeTabela(QStringLiteral("cond_pagto_prazos")) +
           QStringLiteral(" where emp_codigo = ? and cpr_num = ?");
  cnnBanco.Execute(strCmd, {int(intEmpresa), numero});
  // The terms in one statement, whatever their number.
  gravacao::InsercaoEmLote termos(QStringLiteral("cond_pagto_prazos"));
  const QStringList colunas{"emp_codigo", "cpr_num", "cpr_parcela", "cpr_prazo", "cpr_perc", "cpr_condicao"};
  for (int i = 0; i < xaPrazos.size(); ++i)
    termos.add(colunas, {int(intEmpresa), numero, i + 1, xaPrazos[i].prazo, QVariant(xaPrazos[i].perc), xaPrazos[i].condicao});
  termos.grava(cnnBanco);
}

void frmcadCondicoes::MostraCamposProprios(db::Recordset& rs) {
  auto texto = [&](const char* c) { return NuloTexto(rs.value(QString::fromLatin1(c))); };
  optOper[texto("cpr_operacao") == QLatin1String("+") ? 0 : 1]->setChecked(true);
  tdbValor->setText(valorTexto(rs.value(QStringLiteral("cpr_valor"))));
  cmbAPartir->setCurrentIndex(texto("cpr_apartir") == QLatin1String("P") ? 0 : 1);
  int carencia = -1;
  for (int i = 0; i < 5; ++i)
    if (texto("cpr_carencia") == QLatin1String(kCarencias[i])) carencia = i;
  cmbCarencia->setCurrentIndex(carencia);
  chkVencto->setChecked(!texto("cpr_vencto").isEmpty() && texto("cpr_vencto") != QLatin1String("N"));
  (texto("cpr_dia_mes").isEmpty() || texto("cpr_dia_mes") == QLatin1String("D") ? optDias : optMes)->setChecked(true);
  tdbTaxaCar->setText(valorTexto(rs.value(QStringLiteral("cpr_taxa"))));
  cmbPos->setCurrentIndex(cmbPos->findData(FuncoesDiv::NuloNumero(rs.value(QStringLiteral("cpr_pos")))));
  chkParcelas->setChecked(texto("cpr_perm_parc") == QLatin1String("S"));
  CarregaPrazos();
}

void frmcadCondicoes::LimpaCamposProprios() {
  optOper[0]->setChecked(true);
  xaPrazos.clear();
  MostraPrazos();
  optDias->setChecked(true);
  chkFixas->setChecked(false);
  AtualizaRotuloPrazo();
  tdbValor->setValor(0);
  tdbTaxaCar->setValor(0);
  tdbPrazoParc->setValor(0);
}

bool frmcadCondicoes::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (o == cmbCondicoes && (k == Qt::Key_Return || k == Qt::Key_Enter)) {
      cmbCondicoes_Enter();
      return true;
    }
    if (o == tdgParcelas && k == Qt::Key_Delete) {
      RemovePrazosSelecionados();
      return true;
    }
  }
  return CadastroPadrao::eventFilter(o, e);
}

void frmcadCondicoes::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1 && (e->modifiers() & Qt::ShiftModifier) && (e->modifiers() & Qt::ControlModifier)) {
    mensagem(QStringLiteral("(frmcadCondicoes) / Cadastro"), "64", QStringLiteral("Nome do form e Modulo"));
    return;
  }
  CadastroPadrao::keyPressEvent(e);
}
