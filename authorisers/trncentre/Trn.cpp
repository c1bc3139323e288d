#include "authorisers/trncentre/Trn.h"

#include "authorisers/PendenciaAutorizacao.h"
#include "authorisers/troca/Troca.h"
#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "platform/ui/App.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Messages.h"
#include "platform/vb/Cp1252.h"
#include "platform/vb/Error.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QScopeGuard>
#include <algorithm>
#include <climits>
#include <stdexcept>

namespace Novartis {

using namespace FuncoesDiv;

const QString kTrnValorNaoCabe =
    QStringLiteral("Quantidade ou valor maior do que o campo do TrnCentre comporta. Nada foi enviado.");

namespace {

const QString kTitRezezaTrn = QStringLiteral("Rezeza");
const QString kTitNovartisTrn = QStringLiteral("Novartis");
const QString kTotalTrn = QStringLiteral("CANCELAMENTO TOTAL");
const QString kParcialTrn = QStringLiteral("CANCELAMENTO PARCIAL");

QString& pastaDefinidaTrn() {
  static QString p;
  return p;
}

int mensagemTrn(const QString& texto, const QString& estilo, const QString& titulo) {
  strMensagem = texto;
  strBotoes = estilo;
  strTitulo = titulo;
  Mensagem();
  return strResposta.toInt();
}

// VB's Mid on 1-based positions.
QString midTrn(const QString& l, int inicio, int n) { return l.mid(inicio - 1, n); }

// The leading digits of a field (blanks before them skipped); none reads 0.
qint64 valTrn(const QString& campo) {
  qint64 n = 0;
  int i = 0;
  while (i < campo.size() && campo.at(i) == QLatin1Char(' ')) ++i;
  for (; i < campo.size() && campo.at(i).isDigit() && n < 100000000000000LL; ++i) n = n * 10 + campo.at(i).digitValue();
  return n;
}

bool digitosTrn(const QString& t) {
  return !t.isEmpty() && std::all_of(t.begin(), t.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}
bool comecaTrn(const QString& l, const char* prefixo) { return l.startsWith(QLatin1String(prefixo)); }

// An error of a reading: rolled back, its text shown under the reading's title.
struct ErroLeituraTrn : std::runtime_error {
  using std::runtime_error::runtime_error;
};
// A look-up that its opening routine has already reported.
struct ErroMostradoTrn {};

void desfazTransacaoTrn(int nivel) {
  while (cnnBanco.transactionLevel() > nivel) {
    try {
      cnnBanco.RollbackTrans();
    } catch (...) {
      break;
    }
  }
}

void falhaInclusaoTrn(const QString& descricao, const QString& local) {
  GravaLogErro(local);
  MensagemStatus(QString());
  mensagemTrn(QStringLiteral("Não foi possível incluir medicamento.") + QStringLiteral("\n\r") + descricao,
              QStringLiteral("16"), QStringLiteral("Inclusão Tabela ") + QStringLiteral("NOVARTIS_MEDICAMENTO"));
}

// Runs the recording of a reading in one transaction (a savepoint inside a caller's); any
// failure rolls it back and is told; the reply is then left in its folder.
bool gravaTrn(const std::function<void()>& passos, const QString& local) {
  const int nivel = cnnBanco.transactionLevel();
  ui::AvisosAdiados avisos([] { return cnnBanco.transactionLevel() > 0; });
  try {
    cnnBanco.BeginTrans();
    passos();
    cnnBanco.CommitTrans();
    return true;
  } catch (const ErroMostradoTrn&) {
    desfazTransacaoTrn(nivel);
  } catch (const vb::Error& e) {
    vb::Err().Set(e);
    desfazTransacaoTrn(nivel);
    falhaInclusaoTrn(e.description(), local);
  } catch (const std::exception& e) {
    vb::Err().Set(e);
    desfazTransacaoTrn(nivel);
    falhaInclusaoTrn(QString::fromUtf8(e.what()), local);
  }
  return false;
}

void apagaRespostaTrn() {
  if (troca::ArquivoExiste(ArquivoResposta())) QFile::remove(ArquivoResposta());
}

// Records a reading's rows in one transaction: a failure leaves the reading refused and its
// reply in the folder; a success runs `feito` and deletes the reply.
bool registraLeituraTrn(const std::function<void()>& passos, const QString& local, const std::function<void()>& feito = {}) {
  if (!gravaTrn(passos, local)) {
    estado().blnTrnAprovado = false;
    return false;
  }
  if (feito) feito();
  apagaRespostaTrn();
  return true;
}

// What may stand at the TrnCentre while the reading under way cannot be used, named in the
// message that tells so (empty when nothing can).
QString aprovacaoEmJogoTrn;

// The result state of a reply that cannot be judged: nothing of an earlier reading stands.
void recusaRespostaTrn(const QString& motivo) {
  EstadoTrn& e = estado();
  e.blnTrnAprovado = false;
  e.blnTrnFalha = true;
  e.strTrnCodigoResultado.clear();
  e.varTrnLinhaResultado.clear();
  e.strTrnMensagem = motivo;
  mensagemTrn(QStringLiteral("Resposta do TrnCentre não pôde ser lida: ") + motivo +
                  (aprovacaoEmJogoTrn.isEmpty() ? QString() : QStringLiteral("\n\r") + aprovacaoEmJogoTrn),
              QStringLiteral("16"), kTitNovartisTrn);
}

// The last request awaited in vain had been taken by the client: it may have been carried out.
bool pedidoTomadoSemRespostaTrn = false;
// The pending mark of the sale request under way (0: none).
qint64 marcaVendaTrn = 0;
// The products the last request with a product list sent: its reply answers each of them with a
// group of its own (released or refused, with its status), so it is whole only with that many.
int produtosPedidoTrn = 0;
// The end of the wait for the reply under way: the reply must be whole by then.
qint64 prazoRespostaTrn = 0;

// What a reply of the exchange under way must hold to be whole, by its layout. A refusal is
// whole with its result (or message) line; an approval once every line and field its reader
// takes is there and every product group it must answer has its last line.
struct LayoutTrn {
  QString processo;              // echoed in 011-000
  QString nsu{};                 // echoed in 012-000 (empty: the reply gives a new one)
  int linhas = 0;                // the fixed lines the reader takes
  QHash<int, int> largurasLinha{};  // least length of a fixed line (line number from 1)
  QHash<QString, int> campos{};  // fields an approval carries, with the least width of the value
  int grupos = 0;                // product groups an approval answers (one per product sent)
  int linhasGrupo = 8;           // lines of a group, from its 902 line
  int larguraFimGrupo = 12;      // least length of a group's last line
  bool seguePorW809 = false;     // a W809 message line does not end the reply
  int linhaResultado = 0;        // the result read at this fixed line only (from 1)
};

// A field of another exchange than this one (sequence, processing code or NSU): its line, or
// nothing. Only lines whose end was read count.
QString outroPedidoTrn(const QStringList& linhas, bool terminada, const LayoutTrn& l) {
  for (qsizetype i = 0; i < linhas.size(); ++i) {
    if (i + 1 == linhas.size() && !terminada) break;
    const QString& t = linhas[i];
    const QString valor = t.mid(10).trimmed();
    if (comecaTrn(t, "001-000") && valor != estado().strSequenciaAutorizador) return t;
    if (comecaTrn(t, "011-000") && !l.processo.isEmpty() && valor != l.processo) return t;
    if (comecaTrn(t, "012-000") && !l.nsu.isEmpty() && NsuForma(valor) != NsuForma(l.nsu)) return t;
  }
  return {};
}

troca::Completa completaTrn(const LayoutTrn& l) {
  return [l](const QStringList& linhas, bool terminada) {
    const qsizetype n = linhas.size();
    // A line is whole once the next one has begun, its end was read, or it has its width.
    const auto inteira = [&](qsizetype i, int largura) {
      return i < n && (i + 1 < n || terminada || linhas[i].size() >= largura);
    };
    if (!outroPedidoTrn(linhas, terminada, l).isEmpty()) return true;
    const auto gruposInteiros = [&] {
      int grupos = 0;
      for (qsizetype i = 0; i < n; ++i) {
        if (!comecaTrn(linhas[i], "902")) continue;
        const qsizetype ultima = i + l.linhasGrupo - 1;
        if (!inteira(ultima, l.larguraFimGrupo) || linhas[ultima].size() < qMin(l.larguraFimGrupo, 11)) return false;
        ++grupos;
      }
      return grupos >= l.grupos;
    };
    for (int i = 0; i < l.linhas; ++i)
      if (l.linhaResultado && !inteira(i, 12)) return false;
    if (l.linhaResultado) {
      const QString& r = linhas[l.linhaResultado - 1];
      return !comecaTrn(r, "009-000") || valTrn(midTrn(r, 11, 2)) > 9 || gruposInteiros();
    }
    for (qsizetype i = 0; i < n; ++i) {
      if (!comecaTrn(linhas[i], "030-000")) continue;
      if (!inteira(i, 45) || !inteira(i + 1, 12)) return false;
      if (!l.seguePorW809 || midTrn(linhas[i], 11, 4) != QLatin1String("W809")) return true;
      break;
    }
    bool resultado = false;
    for (qsizetype i = 0; i < n; ++i) {
      if (!comecaTrn(linhas[i], "009-000")) continue;
      if (!inteira(i, 12)) return false;
      resultado = true;
      if (valTrn(midTrn(linhas[i], 11, 2)) > 9) return true;
    }
    if (!resultado) return false;
    for (int i = 0; i < l.linhas; ++i)
      if (!inteira(i, l.largurasLinha.value(i + 1, INT_MAX)) || linhas[i].size() < l.largurasLinha.value(i + 1, 0))
        return false;
    for (auto c = l.campos.begin(); c != l.campos.end(); ++c) {
      qsizetype i = 0;
      while (i < n && !linhas[i].startsWith(c.key())) ++i;
      if (i == n || linhas[i].size() < 10 + c.value() || !inteira(i, 10 + c.value())) return false;
    }
    return gruposInteiros();
  };
}

// The line of another exchange that the last reading found in place of its reply, or nothing.
QString outroPedidoLidoTrn;

// The reading frame: the wait, then the whole reply. False when the reader stops here;
// `ilegivel` tells that the client took the request and answered with a reply that could not
// be read whole within the wait (its legible part left in `linhas`), with none, or with one of
// another exchange (its line then in outroPedidoLidoTrn: nothing of that reply is this
// exchange's, not even its NSU).
bool leituraTrn(QStringList* linhas, const LayoutTrn& layout, bool* ilegivel = nullptr) {
  pedidoTomadoSemRespostaTrn = false;
  outroPedidoLidoTrn.clear();
  TrnAguardaResposta();
  if (estado().blnTrnFalha) {
    if (ilegivel) *ilegivel = pedidoTomadoSemRespostaTrn;
    return false;
  }
  bool terminada = true;
  // The reply was seen: one that vanishes meanwhile (a client that writes it again) is waited
  // for to the wait's end like one not yet whole, and is unreadable when it does not come back.
  switch (troca::AguardaResposta(ArquivoResposta(), linhas, completaTrn(layout), prazoRespostaTrn)) {
    case troca::Leitura::Lida: {
      QFile f(ArquivoResposta());
      if (f.open(QIODevice::ReadOnly)) terminada = f.readAll().endsWith('\n');
      const QString outra = outroPedidoTrn(*linhas, terminada, layout);
      if (outra.isEmpty()) return true;
      if (ilegivel) *ilegivel = true;
      outroPedidoLidoTrn = outra.trimmed();
      recusaRespostaTrn(QStringLiteral("resposta de outro pedido (") + outroPedidoLidoTrn + QStringLiteral(") ao pedido ") +
                        estado().strSequenciaAutorizador + QStringLiteral("."));
      apagaRespostaTrn();
      return false;
    }
    case troca::Leitura::Incompleta:
    case troca::Leitura::Ausente:
      if (ilegivel) *ilegivel = true;
      recusaRespostaTrn(QStringLiteral("resposta incompleta."));
      return false;
  }
  return false;
}

int codigoTrn() { return int(valTrn(estado().strTrnCodigoResultado)); }

enum class JuizoTrn { Segue, Parou };

// The message line and the result lines of a reply. With `seguePorW809` a W809 message line
// lets the reading go on and, once shown, the result lines are no longer looked at (the
// pre-authorisation and sale readings); otherwise the message line ends the reading. A reply
// with neither line is refused. The reply is deleted whenever the reading stops here.
JuizoTrn julgaTrn(const QStringList& linhas, bool seguePorW809, bool limpaRetornoPorResultado) {
  EstadoTrn& e = estado();
  bool algum = false;
  for (int i = 0; i < linhas.size(); ++i) {
    if (!comecaTrn(linhas[i], "030-000")) continue;
    algum = true;
    const QString seguinte = i + 1 < linhas.size() ? linhas[i + 1] : QString();
    e.strTrnRetorno = linhas[i];
    e.strTrnCodigoResultado = midTrn(seguinte, 11, 2);
    e.varTrnLinhaResultado = seguinte;
    TrnTraduzRetorno();
    if (!seguePorW809 || midTrn(linhas[i], 11, 4) != QLatin1String("W809")) {
      apagaRespostaTrn();
      return JuizoTrn::Parou;
    }
    break;
  }
  for (const QString& l : linhas) {
    if (seguePorW809 && e.blnTrnAvisoW809) break;
    if (!comecaTrn(l, "009-000")) continue;
    algum = true;
    e.strTrnCodigoResultado = midTrn(l, 11, 2);
    e.varTrnLinhaResultado = l;
    if (limpaRetornoPorResultado) e.strTrnRetorno.clear();
    TrnTraduzRetorno();
    if (codigoTrn() > 9) {
      apagaRespostaTrn();
      return JuizoTrn::Parou;
    }
  }
  if (!algum) {
    recusaRespostaTrn(QStringLiteral("resposta sem linha de resultado."));
    return JuizoTrn::Parou;
  }
  if (!e.blnTrnAprovado) {
    apagaRespostaTrn();
    return JuizoTrn::Parou;
  }
  return JuizoTrn::Segue;
}

bool desfazLidoTrn(const JanelaTrn& j, const QString& nsu);
void desfazNaoGravadoTrn(const JanelaTrn& j, const QString& nsu, const QString& autorizacao, vb::Currency valor);

void ocultaAguardeTrn() {
  if (estado().ocultaAguarde) estado().ocultaAguarde();
}

void inicioLeituraTrn() {
  EstadoTrn& e = estado();
  e.strTrnRetorno.clear();
  e.strTrnCodigoResultado.clear();
  e.blnTrnAprovado = false;
}

QString horaTrn() { return ui::clock().now().time().toString(QStringLiteral("HHmmss")); }
QString dataTrn() { return ui::clock().now().date().toString(QStringLiteral("MMdd")); }
QDate hojeTrn() { return ui::clock().now().date(); }

// The lines every request shares after its type, processing code and operator.
QStringList cabecalhoTrn(const QString& tipo, const QString& processo, const QString& operador) {
  return {LinhaCampo("000-000", tipo), LinhaCampo("011-000", processo),
          LinhaCampo("001-000", estado().strSequenciaAutorizador), LinhaCampo("040-000", operador)};
}
QStringList fixosTrn() {
  return {LinhaCampo("940-000", QStringLiteral("003")), LinhaCampo("942-000", estado().strTrnCnpjEstab),
          LinhaCampo("023-000", horaTrn()), LinhaCampo("022-000", dataTrn())};
}

// Takes the sequence, builds the lines and writes them; the builder may refuse (nothing is
// written then), and so may `antes`, run just before the request is written. The writer is kept
// for the retry of the wait.
bool enviaTrn(const std::function<std::optional<QStringList>()>& monta, const std::function<bool()>& antes = {}) {
  std::function<bool()> escreve = [monta, antes]() -> bool {
    if (!TrnProximaSequencia()) {
      mensagemTrn(QStringLiteral("Não foi possível gravar o arquivo de sequência do TrnCentre ") + ArquivoSequencia(),
                  QStringLiteral("16"), kTitNovartisTrn);
      return false;
    }
    produtosPedidoTrn = 0;  // set by the builders of a request with a product list
    const std::optional<QStringList> campos = monta();
    if (!campos) return false;
    if (antes && !antes()) return false;
    if (!EscreveRequisicaoTrn(*campos)) {
      mensagemTrn(QStringLiteral("Não foi possível gravar o pedido na pasta ") + estado().strTrnPastaReq,
                  QStringLiteral("16"), kTitNovartisTrn);
      return false;
    }
    return true;
  };
  estado().reenvio = escreve;
  return escreve();
}

QString tabTrn(const char* nome) { return NomeTabela(QString::fromLatin1(nome)); }

// The station's product list.
struct ProdutoListaTrn {
  QString codigo;
  int qtd = 0;
  vb::Currency bruto, liquido;
  QString complemento;
};

// Product fields of the requests; nothing (refusal shown) when a value does not fit.
std::optional<QStringList> gruposTrn(const QList<ProdutoListaTrn>& lista) {
  QStringList l;
  for (int i = 0; i < lista.size(); ++i) {
    const ProdutoListaTrn& p = lista[i];
    const QString nn = QStringLiteral("0") + QString::number(i).rightJustified(2, QLatin1Char('0'));
    const auto qtd = CampoQuantidade(p.qtd);
    const auto bruto = CampoCentavos(p.bruto, 7);
    const auto liquido = CampoCentavos(p.liquido, 7);
    if (!qtd || !bruto || !liquido) {
      mensagemTrn(kTrnValorNaoCabe + QStringLiteral(" (") + p.codigo + QStringLiteral(")"), QStringLiteral("16"),
                  kTitRezezaTrn);
      return std::nullopt;
    }
    l << LinhaCampo("902-" + nn, p.codigo) << LinhaCampo("906-" + nn, QStringLiteral("U")) << LinhaCampo("905-" + nn, *qtd)
      << LinhaCampo("910-" + nn, *bruto) << LinhaCampo("911-" + nn, *liquido);
    if (!p.complemento.trimmed().isEmpty()) l << LinhaCampo("914-" + nn, p.complemento);
  }
  return l;
}

vb::Currency moedaTrn(const QVariant& v) {
  if (v.isNull()) return {};
  if (v.canConvert<vb::Currency>() && v.userType() == qMetaTypeId<vb::Currency>()) return v.value<vb::Currency>();
  return vb::Currency::tryParse(v.toString().replace(QLatin1Char('.'), QLatin1Char(','))).value_or(vb::Currency());
}

std::optional<QList<ProdutoListaTrn>> listaMedicamentosTrn() {
  db::Recordset rs;
  if (!abretabela(rs,
                  QStringLiteral("select prod_codigo, qtd, pre_bruto, pre_liquido, complemento from ") +
                      tabTrn("novartis_medicamentos") + QStringLiteral(" where estacao = ? order by id"),
                  cnnBanco, 1, {strEstacao}))
    return std::nullopt;
  QList<ProdutoListaTrn> lista;
  for (; !rs.Eof(); rs.MoveNext())
    lista << ProdutoListaTrn{NuloTexto(rs.value(0)), NuloNumero(rs.value(1)), moedaTrn(rs.value(2)), moedaTrn(rs.value(3)),
                             NuloTexto(rs.value(4))};
  return lista;
}

struct PreCartaoTrn {
  QString nsu;
  QList<ProdutoListaTrn> produtos;
};
std::optional<PreCartaoTrn> preDoCartaoTrn(const QString& cartao) {
  db::Recordset rs;
  if (!abretabela(rs,
                  QStringLiteral("select prod_codigo, qtd, pre_bruto, pre_liquido, dd_compl, nsu_adm from ") +
                      tabTrn("novartis_pre") + QStringLiteral(" where n_cartao_cli = ? and estacao = ? order by id"),
                  cnnBanco, 1, {cartao, strEstacao}))
    return std::nullopt;
  PreCartaoTrn r;
  for (; !rs.Eof(); rs.MoveNext()) {
    if (r.produtos.isEmpty()) r.nsu = NuloTexto(rs.value(5));
    r.produtos << ProdutoListaTrn{NuloTexto(rs.value(0)), NuloNumero(rs.value(1)), moedaTrn(rs.value(2)),
                                  moedaTrn(rs.value(3)), NuloTexto(rs.value(4))};
  }
  return r;
}

QString nsu12Trn(const QString& nsu) { return troca::ZerosEsquerda(NsuForma(nsu), 12); }

// The next order number of the company and establishment with its complement.
std::optional<QString> proximoPedidoTrn() {
  const QString compl_ = LeParametro(6, QStringLiteral("11") + QString::number(intEmpresa) + QString::number(intEstab), false,
                                     QString())
                             .trimmed()
                             .toUpper();
  // An empty text is bound as null: the empty complement is compared in the text.
  QVariantList p{int(intEmpresa), int(intEstab)};
  QString sql = QStringLiteral("select max(ped_numero) from ") + tabTrn("pedidos") +
                QStringLiteral(" where emp_codigo = ? and est_codigo = ? and ");
  if (compl_.isEmpty()) {
    sql += QStringLiteral("coalesce(ped_compl, '') = ''");
  } else {
    sql += QStringLiteral("upper(ped_compl) = ?");
    p << compl_;
  }
  db::Recordset rs;
  if (!abretabela(rs, sql, cnnBanco, 1, p)) return std::nullopt;
  const QVariant ultimo = rs.Eof() ? QVariant() : rs.value(0);
  return QString::number(ultimo.isNull() ? 1 : ultimo.toLongLong() + 1);
}

// One row of a look-up; the opening routine reports a failure.
QVariant umValorTrn(const QString& sql, const QVariantList& p) {
  db::Recordset rs;
  if (!abretabela(rs, sql, cnnBanco, 1, p)) throw ErroMostradoTrn{};
  return rs.Eof() ? QVariant() : rs.value(0);
}

QString descricaoProdutoTrn(const QString& codigo) {
  const QString chave = QString::number(valTrn(codigo));
  db::Recordset rs;
  if (!abretabela(rs, QStringLiteral("select prod_descr from ") + tabTrn("produtos") + QStringLiteral(" where prod_codigo = ?"),
                  cnnBanco, 1, {chave}))
    throw ErroMostradoTrn{};
  if (rs.Eof()) throw ErroLeituraTrn(QStringLiteral("Produto %1 não cadastrado.").arg(chave).toStdString());
  return NuloTexto(rs.value(0));
}

QString complementoTrn(const QString& codigo) {
  return NuloTexto(umValorTrn(QStringLiteral("select complemento from ") + tabTrn("novartis_medicamentos") +
                                  QStringLiteral(" where prod_codigo = ? and complemento <> '' and estacao = ?"),
                              {codigo, strEstacao}));
}

const QString kInserePreTrn = QStringLiteral(
    "insert into novartis_pre (prod_codigo, prod_descr, qtd, pre_bruto, pre_liquido, vl_estab_rec, vl_adicional, "
    "stt_prod, stt_prod_descr, nsu_adm, descr_ope, n_cartao_cli, stt_venda, dd_compl, vl_desc, estacao) "
    "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");

}  // namespace

// ---- Module state

EstadoTrn& estado() {
  static EstadoTrn e{.varTrnNsuAdm = strNsuTrnCentre};
  return e;
}

bool blnTransacaoAberta() { return cnnBanco.transactionLevel() > 0; }

void LimpaEstado() {
  produtosPedidoTrn = 0;
  EstadoTrn& e = estado();
  e.strTrnPastaReq.clear();
  e.strTrnPastaResp.clear();
  e.strSequenciaAutorizador.clear();
  e.strTrnCnpjEstab.clear();
  e.strTrnOperador.clear();
  e.varTrnLinhaResultado.clear();
  e.strTrnCodigoResultado.clear();
  e.strTrnRetorno.clear();
  e.strTrnMensagem.clear();
  e.blnTrnAprovado = e.blnTrnFalha = e.blnTrnAvisoW809 = e.blnTrnPreAutorizado = false;
  e.blnTrnResultadoVenda = e.blnTrnRecusadosVenda = false;
  e.intTrnExcedeLista = e.intTrnQtdLinhas = 0;
  e.varTrnLinhasVenda.clear();
  e.varTrnLinhasCancelamento.clear();
  e.campo007.clear();
  e.campo013.clear();
  e.campo014.clear();
  e.strTrnDadosAdicionais.clear();
  e.varTrnNsuAdm.clear();
  e.reenvio = {};
  e.ocultaAguarde = {};
}

// ---- Folders and files

QString PastaCliente() {
  return pastaDefinidaTrn().isEmpty() ? QDir::cleanPath(ui::App::Relative(QStringLiteral("/../TRNCENTR")))
                                      : pastaDefinidaTrn();
}
void DefinePastaCliente(const QString& pasta) { pastaDefinidaTrn() = pasta; }
void DefinePastas() {
  estado().strTrnPastaReq = QDir(PastaCliente()).filePath(QStringLiteral("Req"));
  estado().strTrnPastaResp = QDir(PastaCliente()).filePath(QStringLiteral("Resp"));
}
QString CnpjEstabelecimento() {
  db::Recordset rs;
  if (!abretabela(rs,
                  QStringLiteral("select est_cgc from ") + NomeTabela("estabelecimentos") +
                      QStringLiteral(" where emp_codigo = ? and est_codigo = ?"),
                  cnnBanco, 1, {intEmpresa, intEstab}) ||
      rs.Eof())
    return {};
  return SoNumeros(NuloTexto(rs.value(0)));
}
QString ArquivoSequencia() { return QDir(PastaCliente()).filePath(QStringLiteral("AUTORIZADOR.SEQ")); }
QString ArquivoOperadoras() { return QDir(PastaCliente()).filePath(QStringLiteral("TCTB_OPR.TXT")); }
QString ArquivoPedido() {
  return QDir(estado().strTrnPastaReq).filePath(estado().strSequenciaAutorizador + QStringLiteral(".001"));
}
QString ArquivoResposta() {
  return QDir(estado().strTrnPastaResp).filePath(estado().strSequenciaAutorizador + QStringLiteral(".001"));
}

// ---- Exchange frame

bool TrnProximaSequencia() {
  if (estado().strTrnPastaReq.isEmpty()) DefinePastas();
  QFile f(ArquivoSequencia());
  qint64 n = 0;
  if (f.exists()) {
    if (!f.open(QIODevice::ReadOnly)) return false;
    n = valTrn(vb::fromCp1252(f.readLine()).trimmed());
    f.close();
  }
  n = (n < 1 || n >= 999999) ? 1 : n + 1;
  const QString seq = QString::number(n).rightJustified(6, QLatin1Char('0'));
  if (!troca::GravaPrivado(ArquivoSequencia(), vb::toCp1252(seq) + "\r\n")) return false;
  estado().strSequenciaAutorizador = seq;
  return true;
}

QString LinhaCampo(const QString& campo, const QString& valor) { return campo + QStringLiteral(" = ") + valor; }

bool EscreveRequisicaoTrn(const QStringList& campos) {
  // A reply an earlier exchange left under this number (a sequence file restored from a
  // backup starts again at old numbers) is not this exchange's.
  troca::RetiraAnteriores({ArquivoResposta()});
  QStringList linhas;
  for (const QString& c : campos) linhas << c << QString();
  return troca::EscreveRequisicao(estado().strTrnPastaReq, estado().strSequenciaAutorizador + QStringLiteral(".001"), linhas);
}

void TrnAguardaResposta() {
  EstadoTrn& e = estado();
  for (;;) {
    e.blnTrnFalha = false;
    prazoRespostaTrn = troca::Prazo(50000);
    const QString resposta = ArquivoResposta();
    for (int i = 0; i < 5 && !troca::ArquivoExiste(resposta); ++i) troca::AguardaArquivo(resposta);
    if (troca::ArquivoExiste(resposta)) break;
    const int r = mensagemTrn(QStringLiteral("163-Falha de Comunicação com a Rede. Tentar novamente?"),
                              QString::number(ui::YesNo | ui::Question), kTitNovartisTrn);
    const bool retirado = troca::RetiraRequisicao(ArquivoPedido());
    if (r != ui::Yes) {
      pedidoTomadoSemRespostaTrn = !retirado;
      e.blnTrnFalha = true;
      return;
    }
    // A request the client has taken may be carried out: its own reply is waited for again,
    // never a second request under a new number. Only one it never took is written anew.
    if (!retirado) continue;
    if (!e.reenvio || !e.reenvio()) {
      e.blnTrnFalha = true;
      return;
    }
  }
  const QDir dir(PastaCliente());
  if (!troca::ArquivoExiste(dir.filePath(QStringLiteral("TC16_PIN.DLL"))) ||
      !troca::ArquivoExiste(dir.filePath(QStringLiteral("TC32_PIN.DLL")))) {
    mensagemTrn(QStringLiteral("160/161 - Impossível acessar módulo TC32_PIN/TC16_PIN.  Contate o Suporte. "),
                QStringLiteral("16"), kTitRezezaTrn);
    e.blnTrnFalha = true;
  }
}

namespace {

// The refusal rules of the result code, in order; a later match replaces an earlier one.
struct RegraTrn {
  std::function<bool(const QString& codigo, const QString& subMensagem)> vale;
  std::function<QString(const QString& retorno, const QString& subMensagem)> mensagem;
};

QString fixoTrn(const char* t) { return QString::fromUtf8(t); }

bool entreTrn(const QString& c, const char* de, const char* ate) {
  return c.size() == 2 && c >= QLatin1String(de) && c <= QLatin1String(ate);
}

const QList<RegraTrn>& regrasTrn() {
  static const QList<RegraTrn> regras = {
      {[](const QString& c, const QString&) { return c == QLatin1String("21"); },
       [](const QString&, const QString&) { return fixoTrn("Reprovado.  Solicitação Dados Complementares de Produto."); }},
      {[](const QString& c, const QString&) { return entreTrn(c, "22", "24"); },
       [](const QString&, const QString&) {
         return fixoTrn("Recusado.  Pré-Autorização não encontrada  -  Informações inválidas.");
       }},
      {[](const QString& c, const QString&) { return entreTrn(c, "25", "29"); },
       [](const QString&, const QString&) { return fixoTrn("Dando Continuidade apesar de Pré-Autorização não encontrada."); }},
      {[](const QString& c, const QString&) { return entreTrn(c, "30", "35"); },
       [](const QString&, const QString&) {
         return fixoTrn("Recusado.  Cartão de pagamento sendo utilizado para benefício do produto.");
       }},
      {[](const QString& c, const QString&) { return c == QLatin1String("40") || c == QLatin1String("41"); },
       [](const QString&, const QString&) { return fixoTrn("Recusado."); }},
      {[](const QString& c, const QString& sub) { return c == QLatin1String("99") && !sub.isEmpty(); },
       [](const QString&, const QString& sub) { return sub; }},
      {[](const QString& c, const QString& sub) {
         return c.size() == 2 && c >= QLatin1String("43") && !(c == QLatin1String("99") && !sub.isEmpty());
       },
       [](const QString& retorno, const QString&) { return midTrn(retorno, 16, 30) + QStringLiteral("."); }},
  };
  return regras;
}

QString subMensagemTrn(const QString& retorno) {
  const QString t = midTrn(retorno, 23, 3);
  bool ok = false;
  const int sub = t.toInt(&ok);
  if (!ok) return {};
  switch (sub) {
    case 202: return fixoTrn("Formatação Incorreta da Mensagem.");
    case 209: return fixoTrn("Data Ou trilha do cartão incorretos ou faltando dados.");
    case 210:
    case 211: return fixoTrn("Campo Obrigatório não enviado ou Enviado incorretamente.");
    case 212: return fixoTrn("Valor dos Campos 000-000 e/ou 011-000 são inválidos.");
    default: return {};
  }
}

}  // namespace

void TrnTraduzRetorno() {
  EstadoTrn& e = estado();
  e.blnTrnAprovado = false;
  const QString codigo = midTrn(e.varTrnLinhaResultado, 11, 2);
  const QString sub = codigo == QLatin1String("99") ? subMensagemTrn(e.strTrnRetorno) : QString();
  const bool aprova = entreTrn(codigo, "00", "09");
  if (e.strTrnRetorno.isEmpty() && aprova) {
    e.strTrnMensagem = QStringLiteral("Aprovado.");
    e.blnTrnAprovado = true;
    return;
  }
  if (midTrn(e.strTrnRetorno, 11, 4) == QLatin1String("W809") && aprova) {
    if (!e.blnTrnAvisoW809) {
      mensagemTrn(e.strTrnRetorno + QStringLiteral("."), QStringLiteral("16"), kTitRezezaTrn);
      e.blnTrnAvisoW809 = true;
    } else {
      e.strTrnMensagem = QStringLiteral("Aprovado.");
    }
    e.blnTrnAprovado = true;
    return;
  }
  for (const RegraTrn& r : regrasTrn())
    if (r.vale(codigo, sub)) e.strTrnMensagem = r.mensagem(e.strTrnRetorno, sub);
}

// ---- Values

std::optional<QString> CampoQuantidade(int qtd) {
  if (qtd < 0 || qtd > 999) return std::nullopt;
  return QString::number(qtd).rightJustified(3, QLatin1Char('0'));
}

std::optional<QString> CampoCentavos(vb::Currency valor, int largura) {
  if (valor.sign() < 0) return std::nullopt;
  const QString t = QString::number(valor.round(2, vb::Rounding::HalfEven).raw() / 100);
  if (t.size() > largura) return std::nullopt;
  return t.rightJustified(largura, QLatin1Char('0'));
}

vb::Currency ValorCentavos(const QString& digitos) { return vb::Currency::fromRaw(valTrn(digitos) * 100); }

QString NsuForma(const QString& nsu) {
  // The replies give the twelve digits; a number typed shorter is the same NSU.
  const QString t = nsu.trimmed();
  for (QChar c : t)
    if (!c.isDigit()) return t;
  return t.isEmpty() ? t : troca::ZerosEsquerda(t, 12);
}

// ---- Eligibility

bool TrnEnviaElegibilidade(const JanelaTrn& j) {
  return enviaTrn([j]() -> std::optional<QStringList> {
    return cabecalhoTrn(QStringLiteral("0100"), QStringLiteral("800000"), j.operador) + fixosTrn() +
           QStringList{LinhaCampo("953-000", j.cartao), LinhaCampo("949-000", estado().strTrnDadosAdicionais)};
  });
}

void TrnLeElegibilidade(const JanelaTrn&) {
  EstadoTrn& e = estado();
  inicioLeituraTrn();
  QStringList linhas;
  LayoutTrn layout{.processo = QStringLiteral("800000"), .linhas = 5, .largurasLinha = {{5, 22}}};
  if (!leituraTrn(&linhas, layout)) return;
  if (julgaTrn(linhas, false, false) == JuizoTrn::Parou) return;
  if (linhas.size() < 5) {
    recusaRespostaTrn(QStringLiteral("resposta sem o NSU."));
    return;
  }
  e.varTrnNsuAdm = midTrn(linhas[4], 11, 12);
  ocultaAguardeTrn();
  apagaRespostaTrn();
}

// ---- Pre-authorisation and its query

bool TrnEnviaPreAutorizacao(const JanelaTrn& j) {
  const auto lista = listaMedicamentosTrn();
  if (!lista) return false;
  if (!gruposTrn(*lista)) return false;  // refused before any number is taken
  return enviaTrn([j]() -> std::optional<QStringList> {
    const auto lista = listaMedicamentosTrn();
    if (!lista) return std::nullopt;
    const auto grupos = gruposTrn(*lista);
    if (!grupos) return std::nullopt;
    EstadoTrn& e = estado();
    e.intTrnExcedeLista = lista->size() > 12 ? 1 : 0;
    produtosPedidoTrn = int(lista->size());
    return cabecalhoTrn(QStringLiteral("0100"), QStringLiteral("800200"), j.operador) +
           QStringList{LinhaCampo("012-000", nsu12Trn(e.varTrnNsuAdm))} + fixosTrn() +
           QStringList{LinhaCampo("953-000", j.cartao), LinhaCampo("900-000", QString::number(e.intTrnExcedeLista)),
                       LinhaCampo("901-000", QString::number(lista->size()))} +
           *grupos;
  });
}

void TrnLePreAutorizacao(const JanelaTrn& j) {
  EstadoTrn& e = estado();
  inicioLeituraTrn();
  e.blnTrnAvisoW809 = false;
  e.blnTrnPreAutorizado = false;
  QStringList linhas;
  // The reply tells, product by product, what the programme releases: a group for each product
  // the request listed, each whole.
  const LayoutTrn layout{.processo = QStringLiteral("800200"), .nsu = nsu12Trn(e.varTrnNsuAdm),
                         .grupos = produtosPedidoTrn, .seguePorW809 = true};
  // Taken and not answered legibly, the pre-authorisation may stand approved: no undo exists for
  // it, so every message of its reading names it.
  convenio::Pendencia pre;
  pre.autorizador = convenio::kPendTrnCentre;
  pre.nsu = nsu12Trn(e.varTrnNsuAdm);
  pre.cartao = j.cartao;
  aprovacaoEmJogoTrn = convenio::TextoPendente(pre, QStringLiteral("a pré-autorização pode ter sido aprovada sem resposta legível"));
  const auto semAviso = qScopeGuard([] { aprovacaoEmJogoTrn.clear(); });
  bool ilegivel = false;
  if (!leituraTrn(&linhas, layout, &ilegivel)) {
    // Taken and the wait given up: nothing else told of it.
    if (ilegivel && pedidoTomadoSemRespostaTrn)
      convenio::AvisaPendente(pre, QStringLiteral("a pré-autorização pode ter sido aprovada sem resposta legível"));
    return;
  }
  if (julgaTrn(linhas, true, false) == JuizoTrn::Parou) return;
  for (int i = 0; i < linhas.size(); ++i)
    if (comecaTrn(linhas[i], "902") && i + 7 >= linhas.size()) {
      recusaRespostaTrn(QStringLiteral("grupo de produto incompleto."));
      return;
    }
  ocultaAguardeTrn();
  // The product scan translates each product: the header's result code is what stands after it.
  const QString codigoGeral = e.strTrnCodigoResultado;
  const auto restauraCodigo = qScopeGuard([&] { e.strTrnCodigoResultado = codigoGeral; });
  registraLeituraTrn(
      [&] {
        for (int i = 0; i < linhas.size(); ++i) {
          if (!comecaTrn(linhas[i], "902")) continue;
          const QString codigo = midTrn(linhas[i], 11, 13);
          const qint64 qtd = valTrn(midTrn(linhas[i + 2], 11, 7));
          const vb::Currency bruto = ValorCentavos(midTrn(linhas[i + 3], 11, 7)) * qtd;
          const vb::Currency liquido = ValorCentavos(midTrn(linhas[i + 4], 11, 7)) * qtd;
          const vb::Currency estab = ValorCentavos(midTrn(linhas[i + 5], 11, 7));
          const vb::Currency adicional = ValorCentavos(midTrn(linhas[i + 6], 11, 5));
          const QString stt = midTrn(linhas[i + 7], 11, 5);
          const QString compl_ = complementoTrn(codigo);
          const QString descr = descricaoProdutoTrn(codigo);
          e.varTrnLinhaResultado = linhas[i + 7];
          TrnTraduzRetorno();
          Executa(kInserePreTrn, {codigo, descr, qtd, bruto, liquido, estab, adicional, stt,
                                  QStringLiteral("Medicamento ") + e.strTrnMensagem, NsuForma(e.varTrnNsuAdm), j.operador,
                                  j.cartao, QStringLiteral("PRE"), compl_, liquido - estab, strEstacao});
        }
      },
      QStringLiteral("Novartis.TrnLePreAutorizacao"), [&] { e.blnTrnPreAutorizado = true; });
  // Released and not recorded: no undo exists for a pre-authorisation, so the cashier learns
  // which one stands.
  if (!e.blnTrnPreAutorizado)
    convenio::AvisaPendente(pre, QStringLiteral("a pré-autorização foi aprovada mas não pôde ser gravada"));
}

bool TrnEnviaConsultaPre(const JanelaTrn& j) {
  return enviaTrn([j]() -> std::optional<QStringList> {
    const auto pre = preDoCartaoTrn(j.cartao);
    if (!pre) return std::nullopt;
    return cabecalhoTrn(QStringLiteral("0100"), QStringLiteral("800500"), j.operador) +
           QStringList{LinhaCampo("012-000", nsu12Trn(pre->nsu))} + fixosTrn() +
           QStringList{LinhaCampo("953-000", j.cartao)};
  });
}

void TrnLeConsultaPre(const JanelaTrn& j) {
  EstadoTrn& e = estado();
  inicioLeituraTrn();
  QStringList linhas;
  const auto pre = preDoCartaoTrn(j.cartao);
  const LayoutTrn layout{.processo = QStringLiteral("800500"), .nsu = pre ? nsu12Trn(pre->nsu) : QString(), .linhas = 10,
                         .grupos = 1, .linhasGrupo = 1, .larguraFimGrupo = 23, .linhaResultado = 10};
  if (!leituraTrn(&linhas, layout)) return;
  const QString l9 = linhas.value(8), l10 = linhas.value(9);
  if (comecaTrn(l10, "030-000")) {
    e.strTrnCodigoResultado = midTrn(l10, 11, 2);
    e.varTrnLinhaResultado = l9;
    TrnTraduzRetorno();
  } else if (comecaTrn(l10, "009-000")) {
    e.strTrnCodigoResultado = midTrn(l10, 11, 2);
    e.varTrnLinhaResultado = l10;
    TrnTraduzRetorno();
  } else {
    recusaRespostaTrn(QStringLiteral("resposta sem linha de resultado."));
    apagaRespostaTrn();
    return;
  }
  if (!e.blnTrnAprovado) {
    apagaRespostaTrn();
    return;
  }
  ocultaAguardeTrn();
  bool produtos = false;
  for (const QString& l : linhas) produtos = produtos || comecaTrn(l, "902");
  registraLeituraTrn(
      [&] {
        if (produtos)
          Executa(QStringLiteral("update novartis_pre set stt_venda = 'REC_P' where nsu_adm = ? and n_cartao_cli = ? and estacao = ?"),
                  {NsuForma(e.varTrnNsuAdm), j.cartao, strEstacao});
        Executa(QStringLiteral("delete from novartis_pre where stt_venda = 'PRE' and n_cartao_cli = ? and estacao = ?"),
                {j.cartao, strEstacao});
      },
      QStringLiteral("Novartis.TrnLeConsultaPre"));
}

// ---- Sale, confirmation and undo

namespace {
// The mark of a request that can be approved (the sale, the voucher), committed before the request
// is handed over in place of the one `marca` held (a request sent before under it was withdrawn
// untaken: nothing of it stands). False, told, when it cannot be written: nothing is sent.
bool marcaPedidoTrn(qint64& marca, const JanelaTrn& j, const QString& nsu, vb::Currency valor, const QString& oque) {
  if (marca) convenio::RetiraPendencia(cnnBanco, std::exchange(marca, 0));
  convenio::Pendencia p;
  p.autorizador = convenio::kPendTrnCentre;
  p.nsu = nsu;
  p.cartao = j.cartao;
  p.operador = j.operador;
  p.valor = valor;
  p.arquivo = ArquivoResposta();
  p.pedido = ArquivoPedido();
  marca = convenio::MarcaPendencia(cnnBanco, p);
  if (marca) return true;
  mensagemTrn(QStringLiteral("Não foi possível registrar ") + oque + QStringLiteral(" antes de enviá-lo. Nada foi enviado ao TrnCentre."),
              QStringLiteral("16"), kTitNovartisTrn);
  return false;
}

// The pending mark of the voucher request under way (0: none). The voucher is no sale's: its mark
// goes with the voucher's row, or is given up once its reading ends.
qint64 marcaValeTrn = 0;
}  // namespace

bool TrnEnviaVenda(const JanelaTrn& j) {
  const auto pre = preDoCartaoTrn(j.cartao);
  if (!pre) return false;
  if (!gruposTrn(pre->produtos)) return false;
  // The sale can be approved: its mark is committed before the request is handed over (a mark
  // of a request sent before is of one withdrawn untaken: nothing of it stands).
  const auto marca = [j]() -> bool {
    const auto pre = preDoCartaoTrn(j.cartao);
    if (!pre) return false;
    vb::Currency valor;
    for (const ProdutoListaTrn& l : pre->produtos) valor += l.liquido;
    return marcaPedidoTrn(marcaVendaTrn, j, NsuForma(pre->nsu), valor,
                          QStringLiteral("o pedido de venda do NSU ") + nsu12Trn(pre->nsu));
  };
  return enviaTrn([j]() -> std::optional<QStringList> {
    const auto pre = preDoCartaoTrn(j.cartao);
    if (!pre) return std::nullopt;
    const auto grupos = gruposTrn(pre->produtos);
    if (!grupos) return std::nullopt;
    const auto pedido = proximoPedidoTrn();
    if (!pedido) return std::nullopt;
    produtosPedidoTrn = int(pre->produtos.size());
    return cabecalhoTrn(QStringLiteral("0200"), QStringLiteral("800300"), j.operador) +
           QStringList{LinhaCampo("012-000", nsu12Trn(pre->nsu))} + fixosTrn() +
           QStringList{LinhaCampo("953-000", j.cartao), LinhaCampo("002-000", *pedido),
                       LinhaCampo("900-000", pre->produtos.size() > 12 ? QStringLiteral("1") : QStringLiteral("0")),
                       LinhaCampo("901-000", QString::number(pre->produtos.size()))} +
           *grupos;
  }, marca);
}

void TrnLeVenda(const JanelaTrn& j) {
  EstadoTrn& e = estado();
  // Whatever the reading comes to, the mark is no longer the request's under way: an approval
  // left standing is settled by the sale that records it or by the next start.
  const auto soltaMarca = qScopeGuard([] { marcaVendaTrn = 0; });
  inicioLeituraTrn();
  e.blnTrnAvisoW809 = false;
  e.blnTrnResultadoVenda = false;
  e.blnTrnRecusadosVenda = false;
  QStringList linhas;
  bool ilegivel = false;
  const auto pre = preDoCartaoTrn(j.cartao);
  // The reply echoes the NSU the request sent, the card's pre-authorisation's, and answers each
  // product it listed with a group (approved, refused, or neither).
  const LayoutTrn layout{.processo = QStringLiteral("800300"), .nsu = nsu12Trn(pre ? pre->nsu : e.varTrnNsuAdm), .linhas = 14,
                         .grupos = produtosPedidoTrn, .seguePorW809 = true};
  if (!leituraTrn(&linhas, layout, &ilegivel)) {
    // Withdrawn untaken, or never written: nothing of it stands.
    if (!ilegivel && !pedidoTomadoSemRespostaTrn && !troca::ArquivoExiste(ArquivoResposta()) &&
        !troca::ArquivoExiste(ArquivoPedido()))
      convenio::RetiraPendencia(cnnBanco, std::exchange(marcaVendaTrn, 0));
    // A sale taken by the client and not answered legibly may stand approved under the NSU in
    // hand: it is undone, and the sale stays refused; an undo left unanswered is told.
    if (ilegivel) {
      const QString motivo = e.strTrnMensagem;
      desfazNaoGravadoTrn(j, nsu12Trn(e.varTrnNsuAdm), {}, {});
      e.strTrnMensagem = motivo;
    }
    return;
  }
  e.varTrnLinhasVenda = linhas;
  e.intTrnQtdLinhas = int(linhas.size()) + 1;
  if (julgaTrn(linhas, true, false) == JuizoTrn::Parou) {
    // Refused: nothing stands. A reply that could not be judged keeps the mark.
    if (!e.blnTrnAprovado && !e.strTrnCodigoResultado.isEmpty()) convenio::RetiraPendencia(cnnBanco, std::exchange(marcaVendaTrn, 0));
    return;
  }
  if (linhas.size() < 14) {
    recusaRespostaTrn(QStringLiteral("resposta sem os totais da venda."));
    return;
  }
  for (int i = 0; i < linhas.size(); ++i)
    if (comecaTrn(linhas[i], "902") && i + 7 >= linhas.size()) {
      recusaRespostaTrn(QStringLiteral("grupo de produto incompleto."));
      return;
    }
  ocultaAguardeTrn();
  // The product scan translates each product: the header's result code is what stands after it.
  const QString codigoGeral = e.strTrnCodigoResultado;
  const auto restauraCodigo = qScopeGuard([&] { e.strTrnCodigoResultado = codigoGeral; });
  const QString nsu = NsuForma(e.varTrnNsuAdm);
  const QDate hoje = hojeTrn();
  bool recusados = false;
  registraLeituraTrn(
      [&] {
        Executa(QStringLiteral("insert into novartis_efetivado (nsu_adm, lote, cod_autorizacao, pre_liq, vl_rec_loja, "
                               "n_cartao_cli, data, descr_ope) values (?, ?, ?, ?, ?, ?, ?, ?)"),
                {nsu, midTrn(linhas[12], 11, 10), midTrn(linhas[13], 11, 6), ValorCentavos(midTrn(linhas[10], 11, 12)),
                 ValorCentavos(midTrn(linhas[11], 11, 12)), j.cartao, hoje, j.operador});
        for (int i = 0; i < linhas.size(); ++i) {
          if (!comecaTrn(linhas[i], "902")) continue;
          e.strTrnRetorno.clear();
          const QString codigo = midTrn(linhas[i], 11, 13);
          const qint64 qtd = valTrn(midTrn(linhas[i + 2], 11, 3));
          const vb::Currency bruto = ValorCentavos(midTrn(linhas[i + 3], 11, 7));
          const vb::Currency liq = ValorCentavos(midTrn(linhas[i + 4], 11, 7));
          const vb::Currency rec = ValorCentavos(midTrn(linhas[i + 5], 11, 7));
          const vb::Currency desc = ValorCentavos(midTrn(linhas[i + 6], 11, 7));
          e.varTrnLinhaResultado = linhas[i + 7].left(30);
          const int stt = int(valTrn(midTrn(linhas[i + 7], 11, 2)));
          const QString descr = descricaoProdutoTrn(codigo);
          TrnTraduzRetorno();
          const QString sttDescr = QStringLiteral("Medicamento ") + e.strTrnMensagem;
          if (stt > 21) {
            Executa(kInserePreTrn, {codigo, descr, qtd, bruto, liq, rec, desc, QString::number(stt), sttDescr, nsu,
                                    j.operador, j.cartao, QStringLiteral("PRE"), complementoTrn(codigo), liq - rec,
                                    strEstacao});
            recusados = true;
          } else if (stt < 9) {
            Executa(QStringLiteral("insert into novartis_efetivado_itens (nsu_adm, prod_codigo, prod_descr, qtd, pre_bruto, "
                                   "pre_liq, vl_rec_loja, vl_desc, stt_prod, stt_prod_descr, n_cartao_cli, data) "
                                   "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {nsu, codigo, descr, qtd, bruto, liq, rec, desc, stt, sttDescr, j.cartao, hoje});
          }
        }
        // The approval stands with its rows: the mark waits for the sale that records it.
        convenio::RegistraAprovacao(cnnBanco, marcaVendaTrn, nsu, midTrn(linhas[13], 11, 6).trimmed());
      },
      QStringLiteral("Novartis.TrnLeVenda"), [&] {
        e.blnTrnResultadoVenda = true;
        e.blnTrnRecusadosVenda = recusados;
      });
  // Approved and not recorded: the sale is undone under its NSU, or the NSU named.
  if (!e.blnTrnResultadoVenda)
    desfazNaoGravadoTrn(j, nsu, midTrn(linhas[13], 11, 6).trimmed(), ValorCentavos(midTrn(linhas[10], 11, 12)));
}

bool TrnConfirmaVenda(const JanelaTrn& j, const QString& nsu) {
  return enviaTrn([j, nsu]() -> std::optional<QStringList> {
    return cabecalhoTrn(QStringLiteral("0202"), QStringLiteral("800300"), j.operador) +
           QStringList{LinhaCampo("012-000", nsu12Trn(nsu))} + fixosTrn();
  });
}

namespace {
// The result line (or message line) with which the client refused the last undo; empty when
// the undo was accepted or had no legible reply.
QString desfazimentoRecusadoTrn;
// The NSU the last undo was sent for: its reply must not answer another.
QString nsuDesfazimentoTrn;

// What became of the last undo, as the warnings word it.
QString destinoDesfazimentoTrn() {
  return desfazimentoRecusadoTrn.isEmpty() ? QStringLiteral("não teve resposta")
                                           : QStringLiteral("foi recusado (") + desfazimentoRecusadoTrn + QStringLiteral(")");
}
}  // namespace

QString DestinoDesfazimento() { return destinoDesfazimentoTrn(); }

convenio::Pendencia AprovacaoTrn(const QString& nsu, const QString& cartao, const QString& autorizacao, vb::Currency valor) {
  convenio::Pendencia p;
  p.autorizador = convenio::kPendTrnCentre;
  p.nsu = nsu.isEmpty() ? QString() : nsu12Trn(nsu);
  p.cartao = cartao.trimmed();
  p.autorizacao = autorizacao.trimmed();
  p.valor = valor;
  return convenio::AprovacaoEmJogo(cnnBanco, p);
}

void AvisaDesfazimentoPendente(const convenio::Pendencia& p) {
  convenio::AvisaPendente(p, QStringLiteral("o seu desfazimento ") + destinoDesfazimentoTrn());
}

namespace {
bool desfazTrn(const JanelaTrn& j, const QString& nsu) {
  nsuDesfazimentoTrn = nsu12Trn(nsu);
  desfazimentoRecusadoTrn.clear();
  return enviaTrn([j, nsu]() -> std::optional<QStringList> {
    return cabecalhoTrn(QStringLiteral("0420"), QStringLiteral("800300"), j.operador) +
           QStringList{LinhaCampo("012-000", nsu12Trn(nsu))} + fixosTrn();
  });
}

// Reads the reply to an undo and judges it: the undo stands only when the reply carries a
// result from 00 to 09 and no message line other than a W809 notice. Anything else leaves
// blnTrnFalha set: a refused undo (its line kept for the warning) or one not answered legibly.
void leDesfazimentoTrn(const QString& processo, const QString& nsu) {
  EstadoTrn& e = estado();
  desfazimentoRecusadoTrn.clear();
  QStringList linhas;
  LayoutTrn layout;
  layout.processo = processo;
  layout.nsu = nsu;
  if (!leituraTrn(&linhas, layout)) {
    e.blnTrnFalha = true;
    return;
  }
  apagaRespostaTrn();
  QString resultado, mensagem;
  for (const QString& l : linhas) {
    if (comecaTrn(l, "030-000") && midTrn(l, 11, 4) != QLatin1String("W809") && mensagem.isEmpty()) mensagem = l.trimmed();
    if (comecaTrn(l, "009-000") && resultado.isEmpty()) resultado = l.trimmed();
  }
  const QString codigo = midTrn(resultado, 11, 2);
  if (!resultado.isEmpty() && mensagem.isEmpty() && entreTrn(codigo, "00", "09")) {
    // The sale undone: its mark goes with it.
    if (processo == QLatin1String("800300")) convenio::EncerraPendencias(cnnBanco, convenio::kPendTrnCentre, NsuForma(nsu));
    return;
  }
  e.blnTrnFalha = true;
  desfazimentoRecusadoTrn = !mensagem.isEmpty() ? mensagem
                            : !resultado.isEmpty() ? resultado
                                                   : QStringLiteral("resposta sem linha de resultado");
}
}  // namespace

bool TrnDesfazVenda(const JanelaTrn& j) { return desfazTrn(j, estado().varTrnNsuAdm); }

void TrnLeDesfazVenda() {
  // The reply is judged; the sale's rows stay for the cancellation.
  leDesfazimentoTrn(QStringLiteral("800300"), nsuDesfazimentoTrn);
}

namespace {
// The undo of a transaction that may stand under `nsu`, sent and its reply read and judged.
bool desfazLidoTrn(const JanelaTrn& j, const QString& nsu) {
  if (!desfazTrn(j, nsu)) {
    estado().blnTrnFalha = true;
    return false;
  }
  TrnLeDesfazVenda();
  return !estado().blnTrnFalha;
}

// An approval the client gave (or may have given) whose recording failed: undone under its NSU
// and the undo's reply judged; told as undone, or as what may stand. The reading stays failed.
void desfazNaoGravadoTrn(const JanelaTrn& j, const QString& nsu, const QString& autorizacao, vb::Currency valor) {
  // Named before the undo, which lets its mark go.
  const convenio::Pendencia p = AprovacaoTrn(nsu, j.cartao, autorizacao, valor);
  if (desfazLidoTrn(j, nsu))
    convenio::AvisaDesfeita(p);
  else
    AvisaDesfazimentoPendente(p);
  estado().blnTrnAprovado = false;
  estado().blnTrnFalha = true;
}
}  // namespace

// ---- Benefit voucher

bool TrnEnviaVale(const JanelaTrn& j, vb::Currency valor) {
  const auto campo = CampoCentavos(valor, 12);
  if (!campo || valor >= vb::Currency::parse(QStringLiteral("1000000000"))) {
    mensagemTrn(kTrnValorNaoCabe, QStringLiteral("16"), kTitRezezaTrn);
    return false;
  }
  const QString valorCampo = *campo;
  const auto marca = [j, valor]() -> bool {
    return marcaPedidoTrn(marcaValeTrn, j, QString(), valor,
                          QStringLiteral("o pedido do vale de R$ ") +
                              QLocale(QLocale::Portuguese, QLocale::Brazil).toString(valor.toDouble(), 'f', 2) +
                              QStringLiteral(" do cartão ") + j.cartao);
  };
  return enviaTrn([j, valorCampo]() -> std::optional<QStringList> {
    QStringList l = cabecalhoTrn(QStringLiteral("0200"), QStringLiteral("900300"), j.operador) + fixosTrn() +
                    QStringList{LinhaCampo("953-000", j.cartao), LinhaCampo("003-000", valorCampo)};
    if (!estado().strTrnDadosAdicionais.isEmpty()) l << LinhaCampo("949-000", estado().strTrnDadosAdicionais);
    const auto pedido = proximoPedidoTrn();
    if (!pedido) return std::nullopt;
    l << LinhaCampo("002-000", *pedido);
    return l;
  }, marca);
}

void TrnLeVale(const JanelaTrn& j, vb::Currency valor) {
  EstadoTrn& e = estado();
  // Whatever the reading comes to, a mark left (a voucher that may stand) is the next settling's.
  const auto soltaMarca = qScopeGuard([] { convenio::SoltaPendencia(cnnBanco, std::exchange(marcaValeTrn, 0)); });
  inicioLeituraTrn();
  QStringList linhas;
  bool ilegivel = false;
  // The voucher's own fields at the widths they are stored in.
  const LayoutTrn layout{.processo = QStringLiteral("900300"),
                         .campos = {{QStringLiteral("012-000"), 12},
                                    {QStringLiteral("007-000"), 14},
                                    {QStringLiteral("013-000"), 6},
                                    {QStringLiteral("014-000"), 10}}};
  if (!leituraTrn(&linhas, layout, &ilegivel)) {
    // Withdrawn untaken, or never written: nothing of it stands.
    if (!ilegivel && !pedidoTomadoSemRespostaTrn && !troca::ArquivoExiste(ArquivoResposta()) &&
        !troca::ArquivoExiste(ArquivoPedido()))
      convenio::RetiraPendencia(cnnBanco, std::exchange(marcaValeTrn, 0));
    // Taken by the client and not answered legibly, the voucher may stand granted: undone under
    // the NSU the reply shows whole, else told to the cashier. A reply of another request
    // gives no NSU of this one: nothing of it is undone.
    if (ilegivel) {
      const QString motivo = e.strTrnMensagem;
      const QString pedido = e.strSequenciaAutorizador;
      const QString outro = outroPedidoLidoTrn;
      QString nsu;
      if (outro.isEmpty())
        for (const QString& l : linhas)
          if (comecaTrn(l, "012-000") && l.size() >= 22 && digitosTrn(midTrn(l, 11, 12))) nsu = midTrn(l, 11, 12);
      const convenio::Pendencia vale = AprovacaoTrn(nsu, j.cartao, {}, valor);
      if (!nsu.isEmpty() && desfazLidoTrn(j, nsu)) {
        convenio::RetiraPendencia(cnnBanco, std::exchange(marcaValeTrn, 0));
        convenio::AvisaDesfeita(vale);
      } else
        convenio::AvisaPendente(vale, QStringLiteral("o pedido ") + pedido + QStringLiteral(" do vale não teve resposta legível") +
                                          (!outro.isEmpty() ? QStringLiteral(": a resposta lida era de outro pedido (") + outro +
                                                                  QLatin1Char(')')
                                           : nsu.isEmpty() ? QString()
                                                           : QStringLiteral(" e o seu desfazimento ") + destinoDesfazimentoTrn()));
      e.blnTrnAprovado = false;
      e.blnTrnFalha = true;
      e.strTrnCodigoResultado.clear();
      e.strTrnMensagem = motivo;
    }
    return;
  }
  if (julgaTrn(linhas, false, true) == JuizoTrn::Parou) {
    // Refused: nothing stands. A reply that could not be judged keeps the mark.
    if (!e.blnTrnAprovado && !e.strTrnCodigoResultado.isEmpty()) convenio::RetiraPendencia(cnnBanco, std::exchange(marcaValeTrn, 0));
    return;
  }
  QString nsu = e.varTrnNsuAdm;
  for (const QString& l : linhas) {
    const QString campo = l.left(3);
    if (campo == QLatin1String("012")) nsu = midTrn(l, 11, 12);
    else if (campo == QLatin1String("007")) e.campo007 = midTrn(l, 11, 14);
    else if (campo == QLatin1String("014")) e.campo014 = midTrn(l, 11, 10);
    else if (campo == QLatin1String("013")) e.campo013 = midTrn(l, 11, 6);
  }
  // Granted: the mark takes its NSU first, so that a program killed before the row is written
  // leaves it to be undone by that NSU.
  try {
    convenio::RegistraAprovacao(cnnBanco, marcaValeTrn, NsuForma(nsu), QString());
  } catch (const std::exception& ex) {
    vb::Err().Set(ex);
    GravaLogErro(QStringLiteral("Novartis.TrnLeVale"));
  }
  const bool gravado = registraLeituraTrn(
      [&] {
        convenio::BaixaPendencia(cnnBanco, marcaValeTrn);
        Executa(QStringLiteral("insert into novartis_beneficio (seq_autorizador, nsu_adm, operadora, vl_vale, campo_007, "
                               "campo_014, campo_013, cartao, data_vale) values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {e.strSequenciaAutorizador, NsuForma(nsu), j.operador, valor, e.campo007, e.campo014, e.campo013, j.cartao,
                 hojeTrn()});
      },
      QStringLiteral("Novartis.TrnLeVale"), [&] {
        convenio::RetiraPendencia(cnnBanco, std::exchange(marcaValeTrn, 0));
        e.varTrnNsuAdm = NsuForma(nsu);
        e.intTrnQtdLinhas = int(linhas.size()) + 1;
      });
  // Granted and not recorded: the voucher is undone, or its NSU named.
  if (!gravado) desfazNaoGravadoTrn(j, nsu, {}, valor);
}

// ---- Cancellation

bool TrnEnviaCancelamento(const Cancelamento& c) {
  return enviaTrn([c]() -> std::optional<QStringList> {
    EstadoTrn& e = estado();
    QStringList l = cabecalhoTrn(QStringLiteral("0200"), QStringLiteral("800400"), e.strTrnOperador) +
                    QStringList{LinhaCampo("012-000", nsu12Trn(e.varTrnNsuAdm))} + fixosTrn();
    if (c.tipo == kParcialTrn) {
      int soma = 0;
      for (const ItemCancelamento& i : c.itens)
        if (i.marcado) soma += i.qtd;
      l << LinhaCampo("901-000", QString::number(soma));
      for (const ItemCancelamento& i : c.itens) {
        if (!i.marcado) continue;
        const auto qtd = CampoQuantidade(i.qtd);
        if (!qtd) {
          mensagemTrn(kTrnValorNaoCabe, QStringLiteral("16"), kTitRezezaTrn);
          return std::nullopt;
        }
        l << LinhaCampo("902-000", i.produto) << LinhaCampo("906-000", QStringLiteral("U"))
          << LinhaCampo("905-000", QString::number(i.qtd));
      }
    } else if (c.tipo == kTotalTrn) {
      l << LinhaCampo("900-000", QStringLiteral("0")) << LinhaCampo("901-000", QStringLiteral("00"));
    }
    return l;
  });
}

void TrnLeCancelamento(const JanelaTrn& j, const Cancelamento& c) {
  EstadoTrn& e = estado();
  inicioLeituraTrn();
  QStringList linhas;
  bool ilegivel = false;
  int marcados = 0;
  for (const ItemCancelamento& i : c.itens) marcados += i.marcado ? 1 : 0;
  // The cancellation's NSU on line 5; its product groups follow the header.
  const LayoutTrn layout{.processo = QStringLiteral("800400"), .linhas = 5, .largurasLinha = {{5, 25}},
                         .grupos = c.tipo == kParcialTrn ? marcados : 1, .linhasGrupo = 3, .larguraFimGrupo = 13};
  if (!leituraTrn(&linhas, layout, &ilegivel)) {
    // Taken and not answered legibly, the cancellation may stand with no NSU to undo it by: the
    // sale's rows stay as they are and the cashier is told which sale it is.
    if (ilegivel)
      mensagemTrn(QStringLiteral("O cancelamento da venda do NSU ") + nsu12Trn(c.nsuVenda) +
                      QStringLiteral(" pode ter sido aceito no TrnCentre, sem resposta legível. A venda foi mantida: "
                                     "confira com o TrnCentre antes de cancelá-la de novo."),
                  QStringLiteral("16"), kTitNovartisTrn);
    return;
  }
  e.varTrnLinhasCancelamento = linhas;
  if (julgaTrn(linhas, false, true) == JuizoTrn::Parou) return;
  for (int i = 0; i < linhas.size(); ++i)
    if (comecaTrn(linhas[i], "902") && i + 2 >= linhas.size()) {
      recusaRespostaTrn(QStringLiteral("grupo de produto incompleto."));
      return;
    }
  const QString nsuVenda = NsuForma(c.nsuVenda);
  const QString nsuCanc = NsuForma(midTrn(linhas.value(4), 14, 12));
  const QString autorizacao = midTrn(linhas.value(11), 11, 6);
  e.intTrnQtdLinhas = int(linhas.size());
  const bool gravado = registraLeituraTrn(
      [&] {
        const int itensVenda = NuloNumero(umValorTrn(
            QStringLiteral("select count(*) from ") + tabTrn("novartis_efetivado_itens") + QStringLiteral(" where nsu_adm = ?"),
            {nsuVenda}));
        for (int i = 0; i < linhas.size(); ++i) {
          if (!comecaTrn(linhas[i], "902")) continue;
          const QString codigo = midTrn(linhas[i], 11, 13);
          db::Recordset rs;
          if (!abretabela(rs,
                          QStringLiteral("select i.prod_codigo, i.prod_descr, i.pre_bruto, i.pre_liq, i.vl_rec_loja, i.qtd, "
                                         "v.pre_liq, v.n_cartao_cli, v.data from ") +
                              tabTrn("novartis_efetivado") + QStringLiteral(" v inner join ") +
                              tabTrn("novartis_efetivado_itens") +
                              QStringLiteral(" i on i.nsu_adm = v.nsu_adm where v.nsu_adm = ? and i.prod_codigo = ?"),
                          cnnBanco, 1, {nsuVenda, codigo}))
            throw ErroMostradoTrn{};
          if (rs.Eof()) continue;  // a product this sale does not hold
          const qint64 qtdCanc = valTrn(midTrn(linhas[i + 2], 11, 3));
          const int vendida = NuloNumero(rs.value(5));
          const QVariant existe = umValorTrn(QStringLiteral("select count(*) from ") + tabTrn("novartis_cancelamento") +
                                                 QStringLiteral(" where nsu_adm_vend = ? and nsu_adm_canc = ?"),
                                             {nsuVenda, nsuCanc});
          if (NuloNumero(existe) == 0)
            Executa(QStringLiteral("insert into novartis_cancelamento (prod_codigo, prod_descr, pre_bruto, pre_liq, "
                                   "vl_rec_prod, qtd, pre_liq_vend, pre_aut_canc, nsu_adm_vend, nsu_adm_canc, descr_ope, "
                                   "n_cartao_cli, data, data_canc) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {rs.value(0), rs.value(1), rs.value(2), rs.value(3), rs.value(4), qtdCanc, rs.value(6), autorizacao,
                     nsuVenda, nsuCanc, j.operador, rs.value(7), rs.value(8), hojeTrn()});
          int marcada = -1;
          for (const ItemCancelamento& it : c.itens)
            if (it.produto == codigo || (NsuForma(it.produto) == NsuForma(codigo) && !NsuForma(codigo).isEmpty()))
              marcada = it.qtd;
          const bool inteira = c.tipo == kTotalTrn ||
                               (c.tipo == kParcialTrn && marcados == itensVenda && marcada == vendida);
          if (inteira) {
            Executa(QStringLiteral("delete from novartis_efetivado_itens where nsu_adm = ?"), {nsuVenda});
            Executa(QStringLiteral("delete from novartis_efetivado where nsu_adm = ?"), {nsuVenda});
            break;
          }
          if (c.tipo != kParcialTrn || marcada < 0) continue;
          if (marcada < vendida)
            Executa(QStringLiteral("update novartis_efetivado_itens set qtd = ? where nsu_adm = ? and prod_codigo = ?"),
                    {vendida - marcada, nsuVenda, codigo});
          else if (marcada == vendida)
            Executa(QStringLiteral("delete from novartis_efetivado_itens where nsu_adm = ? and prod_codigo = ?"),
                    {nsuVenda, codigo});
        }
      },
      QStringLiteral("Novartis.TrnLeCancelamento"));
  // Accepted and not recorded: the sale's rows stand while the TrnCentre holds it cancelled, so
  // the cancellation is undone under its own NSU, or both NSUs are named.
  if (!gravado) {
    e.varTrnNsuAdm = nsu12Trn(nsuCanc);
    const bool desfeito = TrnDesfazCancelamento() && (TrnLeDesfazCancelamento(), !e.blnTrnFalha);
    if (desfeito)
      mensagemTrn(QStringLiteral("O cancelamento (NSU %1) da venda do NSU %2 foi aceito pelo TrnCentre mas não pôde ser "
                                 "gravado, e foi desfeito. A venda foi mantida.")
                      .arg(nsu12Trn(nsuCanc), nsu12Trn(nsuVenda)),
                  QStringLiteral("48"), kTitNovartisTrn);
    else
      mensagemTrn(QStringLiteral("O cancelamento (NSU %1) da venda do NSU %2 pode ter ficado aceito no TrnCentre: não pôde "
                                 "ser gravado e o seu desfazimento %3. A venda foi mantida: avise o suporte antes de "
                                 "cancelá-la de novo.")
                      .arg(nsu12Trn(nsuCanc), nsu12Trn(nsuVenda), destinoDesfazimentoTrn()),
                  QStringLiteral("16"), kTitNovartisTrn);
    e.blnTrnAprovado = false;
    e.blnTrnFalha = true;
  }
}

bool TrnConfirmaCancelamento(const JanelaTrn& j) {
  return enviaTrn([j]() -> std::optional<QStringList> {
    return cabecalhoTrn(QStringLiteral("0202"), QStringLiteral("800400"), j.operador) +
           QStringList{LinhaCampo("012-000", nsu12Trn(estado().varTrnNsuAdm))} + fixosTrn();
  });
}

bool TrnDesfazCancelamento() {
  nsuDesfazimentoTrn = nsu12Trn(estado().varTrnNsuAdm);
  desfazimentoRecusadoTrn.clear();
  return enviaTrn([]() -> std::optional<QStringList> {
    return cabecalhoTrn(QStringLiteral("0420"), QStringLiteral("800400"), estado().strTrnOperador) +
           QStringList{LinhaCampo("012-000", nsu12Trn(estado().varTrnNsuAdm))} + fixosTrn();
  });
}

void AvisaDesfazimentoCancelamentoPendente(const QString& nsu) {
  if (!desfazimentoRecusadoTrn.isEmpty()) {
    mensagemTrn(QStringLiteral("O desfazimento do cancelamento do NSU ") + nsu12Trn(nsu) + QStringLiteral(" foi recusado (") +
                    desfazimentoRecusadoTrn +
                    QStringLiteral("): no TrnCentre o cancelamento continua valendo. Avise o suporte."),
                QStringLiteral("16"), kTitNovartisTrn);
    return;
  }
  mensagemTrn(QStringLiteral("O desfazimento do cancelamento do NSU ") + nsu12Trn(nsu) +
                  QStringLiteral(" não teve resposta legível: no TrnCentre a venda pode ter voltado a valer. "
                                 "Avise o suporte."),
              QStringLiteral("16"), kTitNovartisTrn);
}

void TrnLeDesfazCancelamento() { leDesfazimentoTrn(QStringLiteral("800400"), nsuDesfazimentoTrn); }

}  // namespace Novartis
