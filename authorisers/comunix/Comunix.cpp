#include "authorisers/comunix/Comunix.h"

#include "authorisers/PendenciaAutorizacao.h"
#include "authorisers/troca/Troca.h"
#include "common/FuncoesDiv.h"
#include "common/ParamChaves.h"
#include "common/Sessao.h"
#include "platform/ui/App.h"
#include "platform/ui/Messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSqlQuery>

namespace comunix {

namespace {

const QString kTituloComunix = QStringLiteral("VeskVendas");

// Whole cents of an amount, halves to even.
qint64 centavosComunix(vb::Currency valor) { return valor.round(2).raw() / 100; }

// Columns count from 1.
QString colunaComunix(const QString& texto, int de, int ate) { return texto.mid(de - 1, ate - de + 1); }

void falhaSequenciaComunix(const QString& operacao) {
  ui::MsgBox(QStringLiteral("Erro ao gerar o arquivo ") + troca::ArquivoSequencia(operacao), ui::OKOnly,
             QStringLiteral("VESKVENDAS"));
}

struct ArquivosComunix {
  QString pedido, retorno, nome;
};

// Takes the operation's next number and names its files; false after the sequence message.
bool preparaTrocaComunix(const QString& operacao, const QString& base, const QString& extPedido,
                         const QString& extRetorno, ArquivosComunix* a) {
  troca::strSequenciaComunix.clear();
  if (!troca::ProximaSequenciaIni(operacao)) {
    falhaSequenciaComunix(operacao);
    return false;
  }
  const Configuracao& c = estado().cfg;
  a->nome = NomeArquivo(base, extPedido);
  a->pedido = QDir(c.pastaPedido).filePath(a->nome);
  a->retorno = QDir(c.pastaRetorno).filePath(NomeArquivo(base, extRetorno));
  // A reply left by an earlier run under the same number is not this exchange's.
  QFile::remove(a->retorno);
  return true;
}

void limpaTrocaComunix(const ArquivosComunix& a) {
  troca::RetiraRequisicao(a.pedido);
  QFile::remove(a.retorno);
}

// The reply's wait after the pause: it must be there and whole within it.
constexpr int kEsperaRetornoMs = 10000;

// Hands the request over and waits for the complete reply; the lines read, or nothing.
std::optional<QStringList> trocaComunix(const ArquivosComunix& a, const QStringList& linhas, int pausa,
                                        const troca::Completa& completa) {
  if (!troca::EscreveRequisicao(estado().cfg.pastaPedido, a.nome, linhas)) return std::nullopt;
  troca::AguardaSegundos(pausa);
  QStringList resposta;
  if (troca::AguardaResposta(a.retorno, &resposta, completa, troca::Prazo(kEsperaRetornoMs)) != troca::Leitura::Lida)
    return std::nullopt;
  return resposta;
}

// Reply layouts: the widths up to the last column read.
const QString kAtivo = QStringLiteral("910201ATIVO");
// Whole once it holds the whole answer, or a text that cannot become it: the client may break
// the answer into lines and pause between them.
bool ativoCompleto(const QStringList& linhas, bool) {
  const QString r = linhas.join(QString()).trimmed();
  return r.size() >= kAtivo.size() || (!r.isEmpty() && !kAtivo.startsWith(r));
}
const troca::Completa kValidacaoCompleta = troca::RegistrosJuntos(561);
const troca::Completa kSaldoCompleto = troca::RegistrosJuntos(39);
// The holder's name ends at 151. A line ended before it is taken as it stands once it holds the
// result code, and for an approval the authorisation number too.
bool vendaCompleta(const QStringList& linhas, bool terminada) {
  if (linhas.isEmpty()) return false;
  const QString& r = linhas.first();
  if (r.size() >= 151) return true;
  if (!terminada && linhas.size() < 2) return false;
  return r.size() >= (colunaComunix(r, 48, 49) == QLatin1String("01") ? 71 : 49);
}
const troca::Completa kVendaCompleta = vendaCompleta;
const troca::Completa kCancelamentoCompleto = troca::RegistroFixo(155, 155);
// The last sale reply was read whole.
bool vendaLida = false;

}  // namespace

vb::Currency dblRestanteComunix;

Estado& estado() {
  static Estado e;
  return e;
}

QString NomeArquivo(const QString& base, const QString& extensao) {
  return base + strEstacao + troca::strSequenciaComunix + extensao;
}

bool LeConfiguracao() {
  // The catalogue holds no rows for the client's four settings: each is read by its position.
  Configuracao c;
  QString* campos[] = {&c.pastaPedido, &c.loja, &c.caixa, &c.pastaRetorno};
  const char* posicoes[] = {"106", "107", "108", "109"};
  for (int i = 0; i < 4; ++i) {
    *campos[i] = FuncoesDiv::LeParametro(6, QString::fromLatin1(posicoes[i]), true, QString()).trimmed();
    if (campos[i]->isEmpty()) return false;
  }
  bool ok = false;
  c.espera = Param::LeParametro(Param::EsperaComunix, true).trimmed().toInt(&ok);
  if (!ok) return false;
  estado().cfg = c;
  return true;
}

QString MensagemRetorno(const QString& codigo) {
  static const QHash<QString, QString> mensagens{
      {"02", "Excedeu o Limite! "},
      {"03", "Cartão Bloqueado! Entrar em contato com a administradora."},
      {"04", "Cartão Cancelado, favor retê-lo! Entrar em contato com a administradora."},
      {"05", "Cartão Suspenso! Entrar em contato com a administradora."},
      {"06", "Cancelamento não efetuado! Entrar em contato com o suporte da Kvo."},
      {"07", "Inconsistência de dados! Entrar em contato com o suporte da Kvo."},
      {"08", "Número de autorização inválida!"},
      {"09", "Não concluída a operação! Entrar em contato com o suporte da Kvo."},
      {"10", "Número de parcelas inválidas! Entrar em contato com a administradora."},
      {"11", "Número de cartão inválido!."},
      {"12", "Código do estabelecimento inválido."},
      {"13", "Layout ou versão incompatível! Entrar em contato com o suporte da Kvo."},
      {"14", "Tipo de Venda inválido! Entrar em contato com a Kvo."},
      {"15", "Estabelecimento suspenso ou cancelado! Entrar em contato com a administradora."},
      {"16", "Estabelecimente não autorizado para este convênio! Entrar em contato com o suporte da Kvo."},
      {"17", "Sem comunicação! Entrar em contato com o suporte da Kvo."},
      {"18", "Erro interno! Entrar em contato com o suporte da Kvo."},
      {"19", "Valor de cancelamento inválido!"},
      {"20", "Autorização não existe!."},
      {"21", "Autorização ainda não confirmada! Entrar em contato com o suporte da Kvo."},
      {"99", "Servidor em manutenção! Entrar em contato com a administradora."},
  };
  return mensagens.value(codigo);
}

QString MontaVenda(vb::Currency total, int parcelas, qint64 comanda, int itens) {
  const Estado& e = estado();
  return QStringLiteral("0305") + e.cfg.loja + e.cfg.caixa + e.varCartaoComunix +
         troca::ZerosEsquerda(QString::number(e.intTipoVendaComunix), 3) +
         troca::ZerosEsquerda(QString::number(centavosComunix(total)), 12) +
         troca::ZerosEsquerda(QString::number(parcelas), 2) + troca::ZerosEsquerda(QString::number(comanda), 6) +
         QStringLiteral("000000000000") + QStringLiteral("0") + troca::ZerosEsquerda(QString::number(itens), 2) +
         QStringLiteral("000000");
}

bool CodigoProdutoAceito(const QString& codigo) {
  const QString c = codigo.trimmed();
  if (c.isEmpty() || c.size() > 16) return false;
  for (const QChar ch : c)
    if (ch < QLatin1Char('0') || ch > QLatin1Char('9')) return false;
  return true;
}

QString MontaItemVenda(const ItemComunix& item, const ReceitaComunix& receita, bool comReceita, qint16 convenio) {
  const vb::Currency liquido =
      item.quantidade == 0 ? vb::Currency() : (item.subtotal + item.acrescimo) / item.quantidade;
  QString linha = QStringLiteral("1802") + troca::ZerosEsquerda(item.produto.trimmed(), 16) +
                  troca::ZerosEsquerda(QString::number(item.quantidade, 'g', 15), 5) +
                  troca::ZerosEsquerda(QString::number(centavosComunix(liquido)), 8) +
                  troca::ZerosEsquerda(QString::number(centavosComunix(item.precoUnitario)), 8) +
                  troca::EspacosDireita(item.descricao, 40);
  if (item.semReceita && (convenio == 390 || convenio == 408)) return linha + QString(74, QLatin1Char(' '));
  linha += comReceita ? troca::ZerosEsquerda(receita.data, 8) : QString(8, QLatin1Char(' '));
  linha += comReceita ? troca::EspacosDireita(receita.numero, 10) : QString(10, QLatin1Char(' '));
  linha += troca::EspacosDireita(receita.conselho, 8);
  linha += comReceita ? troca::ZerosEsquerda(receita.registro, 8) : QString(8, QLatin1Char(' '));
  linha += comReceita ? troca::EspacosDireita(receita.nome, 40) : QString(40, QLatin1Char(' '));
  return linha;
}

QString MontaCancelamento(const QString& cartao, const QString& autorizacao, vb::Currency total) {
  const Estado& e = estado();
  return QStringLiteral("0602") + e.cfg.loja + e.cfg.caixa + troca::ZerosEsquerda(cartao.trimmed(), 16) +
         troca::ZerosEsquerda(autorizacao.trimmed(), 10) +
         troca::ZerosEsquerda(QString::number(centavosComunix(total)), 12);
}

bool ComunixVerificaAtivo() {
  ArquivosComunix a;
  if (!preparaTrocaComunix(QStringLiteral("ATIVIDADE"), QStringLiteral("ATIVIDADE"), QStringLiteral(".PED"),
                           QStringLiteral(".RET"), &a))
    return false;
  const auto resposta = trocaComunix(a, {QStringLiteral("9002")}, 3, ativoCompleto);
  const bool ativo = resposta && resposta->join(QString()).trimmed() == QLatin1String("910201ATIVO");
  limpaTrocaComunix(a);
  return ativo;
}

bool ComunixLeValidacao(const QString& caminho) {
  QStringList linhas;
  const bool lida = troca::LeResposta(caminho, &linhas, kValidacaoCompleta) == troca::Leitura::Lida;
  QFile::remove(caminho);
  if (!lida) return false;
  const QString r = linhas.join(QString());
  if (r.size() < 561) return false;
  bool ok = false;
  const int convenio = colunaComunix(r, 559, 561).toInt(&ok);
  if (!ok) return false;
  QList<TipoVenda> tipos;
  const int colunas[3] = {185, 309, 433};
  for (int i = 0; i < 3; ++i) {
    const QString codigo = colunaComunix(r, colunas[i], colunas[i] + 2);
    if (i > 0 && codigo == QLatin1String("000")) continue;
    const int n = codigo.toInt(&ok);
    if (!ok) return false;
    tipos.append({qint16(n), colunaComunix(r, colunas[i] + 3, colunas[i] + 32).trimmed()});
  }
  Estado& e = estado();
  intConvenioComunix = qint16(convenio);
  e.nome = colunaComunix(r, 144, 183).trimmed();
  e.instrucoes = colunaComunix(r, 63, 142).trimmed();
  e.tipos = tipos;
  e.intTipoVendaComunix = tipos.first().codigo;
  e.varCartaoComunix = colunaComunix(r, 5, 20).trimmed();
  return true;
}

bool ComunixConsultaSaldo() {
  Estado& e = estado();
  e.saldo.reset();
  ArquivosComunix a;
  if (!preparaTrocaComunix(QStringLiteral("SALDO"), QStringLiteral("SALDO"), QStringLiteral(".PED"),
                           QStringLiteral(".RET"), &a))
    return false;
  const auto resposta = trocaComunix(a, {QStringLiteral("0903") + e.cfg.loja + e.varCartaoComunix}, e.cfg.espera,
                                     kSaldoCompleto);
  bool ok = false;
  if (resposta) {
    const QString r = resposta->join(QString());
    bool okReais = false, okCentavos = false;
    const qint64 reais = colunaComunix(r, 28, 37).toLongLong(&okReais);
    const QString textoCentavos = colunaComunix(r, 38, 39);
    const int centavos = textoCentavos.toInt(&okCentavos);
    if (okReais && okCentavos && textoCentavos.size() == 2 && reais >= 0 && centavos >= 0) {
      e.saldo = vb::Currency::fromRaw(reais * vb::Currency::Scale + centavos * 100);
      ok = true;
    }
  }
  limpaTrocaComunix(a);
  return ok;
}

bool ComunixValidaCartao(const QString& cartao) {
  Estado& e = estado();
  ArquivosComunix a;
  bool ok = false;
  if (preparaTrocaComunix(QStringLiteral("VALIDACARTAO"), QStringLiteral("VALIDA"), QStringLiteral(".PED"),
                          QStringLiteral(".RET"), &a)) {
    const QString numero = troca::ZerosEsquerda(cartao.trimmed(), 16);
    if (troca::EscreveRequisicao(e.cfg.pastaPedido, a.nome, {QStringLiteral("0107") + numero})) {
      troca::AguardaSegundos(e.cfg.espera);
      ok = troca::AguardaResposta(a.retorno, nullptr, kValidacaoCompleta, troca::Prazo(kEsperaRetornoMs)) ==
               troca::Leitura::Lida &&
           ComunixLeValidacao(a.retorno) && ComunixConsultaSaldo();
    }
    limpaTrocaComunix(a);
  }
  if (!ok) e.varCartaoComunix.clear();
  return ok;
}

namespace {
// The sale's reply as the wait left it (read whole, incomplete with the lines it had, absent).
// With `guardaAprovada` an approved reply stays in its folder: the sale removes it once recorded
// or undone, and a program killed before that finds the approval there at its next start.
bool traduzRetornoComunix(const QString& caminho, troca::Leitura leitura, const QStringList& linhas,
                          bool guardaAprovada = false) {
  const QString naoConcluida = MensagemRetorno(QStringLiteral("09"));
  vendaLida = leitura == troca::Leitura::Lida;
  if (leitura != troca::Leitura::Lida) {
    // An incomplete reply stays: the client may still be writing it. An approval already
    // legible in it is kept, so that the sale's undo cancels it.
    const QString r = linhas.value(0);
    Estado& e = estado();
    bool numerica = false;
    colunaComunix(r, 62, 71).toLongLong(&numerica);
    if (leitura == troca::Leitura::Incompleta && colunaComunix(r, 48, 49) == QLatin1String("01") && numerica) {
      e.strAutorizacaoComunix = colunaComunix(r, 62, 71);
      e.varCartaoComunix = colunaComunix(r, 12, 27);
    }
    ui::MsgBox(naoConcluida, ui::OKOnly, kTituloComunix);
    return false;
  }
  const QString r = linhas.value(0);
  if (r.size() < 49) {
    QFile::remove(caminho);
    ui::MsgBox(naoConcluida, ui::OKOnly, kTituloComunix);
    return false;
  }
  Estado& e = estado();
  e.strAutorizacaoComunix = colunaComunix(r, 62, 71);
  e.varCartaoComunix = colunaComunix(r, 12, 27);
  e.varNomeCartaoComunix = colunaComunix(r, 112, 151);
  const QString codigo = colunaComunix(r, 48, 49);
  strRetornoComunix = codigo;
  if (codigo == QLatin1String("01")) {
    if (!guardaAprovada) QFile::remove(caminho);
    return true;
  }
  const QString mensagem = MensagemRetorno(codigo);
  if (mensagem.isEmpty()) return false;
  ui::MsgBox(mensagem, ui::OKOnly, kTituloComunix);
  QFile::remove(caminho);
  return false;
}
}  // namespace

bool ComunixTraduzRetorno(const QString& caminho) {
  QStringList linhas;
  const troca::Leitura leitura = troca::LeResposta(caminho, &linhas, kVendaCompleta);
  return traduzRetornoComunix(caminho, leitura, linhas);
}

ResultadoVenda ComunixVenda(const Venda& venda) {
  ResultadoVenda r;
  Estado& e = estado();
  e.strAutorizacaoComunix.clear();
  e.varNomeCartaoComunix.clear();
  // The item's product code travels in a numeric field of 16 digits: a code the authoriser
  // would misread (letters, or longer than the field) stops the sale before anything is sent.
  for (const ItemComunix& item : venda.itens)
    if (!CodigoProdutoAceito(item.produto)) {
      ui::MsgBox(QStringLiteral("O produto ") + item.produto.trimmed() +
                     QStringLiteral(" não pode ser vendido pelo COMUNIX: o autorizador recebe só códigos de até 16 "
                                    "números. Retire-o da venda ou venda-o fora do convênio."),
                 ui::OKOnly | ui::Exclamation, kTituloComunix);
      return r;
    }
  ArquivosComunix a;
  // A sale without its own number could read another exchange's reply: it is not sent.
  if (!preparaTrocaComunix(QStringLiteral("VENDA"), QStringLiteral("Venda"), QStringLiteral(".ped"),
                           QStringLiteral(".ret"), &a))
    return r;
  QStringList linhas{MontaVenda(venda.total, venda.parcelas, venda.comanda, int(venda.itens.size()))};
  const bool comReceita = e.intTipoVendaComunix == 1 || venda.comReceita;
  for (const ItemComunix& item : venda.itens)
    linhas.append(MontaItemVenda(item, venda.receita, comReceita, intConvenioComunix));
  if (!troca::EscreveRequisicao(e.cfg.pastaPedido, a.nome, linhas)) {
    ui::MsgBox(MensagemRetorno(QStringLiteral("09")), ui::OKOnly, kTituloComunix);
    return r;
  }
  r.enviado = true;
  troca::AguardaSegundos(e.cfg.espera);
  // One wait, the exchange's own: what it read (or the part it had) is what is judged.
  QStringList resposta;
  const troca::Leitura leitura =
      troca::AguardaResposta(a.retorno, &resposta, kVendaCompleta, troca::Prazo(kEsperaRetornoMs));
  // A request the client has not taken is withdrawn, so that it cannot be authorised later.
  if (!troca::ArquivoExiste(a.retorno) && troca::RetiraRequisicao(a.pedido)) r.enviado = false;
  bool numerica = false;
  r.aprovado = traduzRetornoComunix(a.retorno, leitura, resposta, true);
  // Taken by the client and answered by nothing legible: an approval may stand that no undo
  // can name. The cashier is told which request it is.
  if (r.enviado && !r.aprovado && !vendaLida && e.strAutorizacaoComunix.isEmpty()) {
    convenio::Pendencia p;
    p.autorizador = convenio::kPendComunix;
    p.cartao = e.varCartaoComunix.trimmed();
    p.valor = venda.total;
    convenio::AvisaPendente(convenio::AprovacaoEmJogo(cnnBanco, p),
                            QStringLiteral("o pedido ") + a.nome + QStringLiteral(" não teve retorno legível"), {},
                            kTituloComunix);
  }
  if (r.aprovado) {
    e.strAutorizacaoComunix.trimmed().toLongLong(&numerica);
    if (!numerica) {
      ui::MsgBox(MensagemRetorno(QStringLiteral("08")), ui::OKOnly, kTituloComunix);
      r.aprovado = false;
    }
  }
  r.autorizacao = e.strAutorizacaoComunix;
  r.cartao = e.varCartaoComunix;
  r.portador = e.varNomeCartaoComunix;
  if (r.aprovado) r.arquivoRetorno = a.retorno;
  else if (troca::ArquivoExiste(a.retorno) && leitura == troca::Leitura::Lida && colunaComunix(resposta.value(0), 48, 49) == QLatin1String("01"))
    QFile::remove(a.retorno);  // approved with an authorisation that is no number: refused here, undone by the sale
  return r;
}

ResultadoCancela ComunixCancela(const QString& cartao, const QString& autorizacao, vb::Currency total,
                                FormaCancelamento forma) {
  ResultadoCancela r;
  if (!ComunixVerificaAtivo()) {
    ui::MsgBox(QStringLiteral("Não foi possível fazer a comunicação com a Comunix, favor avisar ao suporte!"),
               ui::OKOnly, kTituloComunix);
    r.estado = Cancelamento::ClienteInativo;
    return r;
  }
  const QString operacao = QStringLiteral("CANCELAMENTO");
  ArquivosComunix a;
  const bool nota = forma == FormaCancelamento::Nota;
  if (nota) {
    // The number is still taken, but it names no file: a failure is told and the run goes on.
    if (!troca::ProximaSequenciaIni(operacao)) falhaSequenciaComunix(operacao);
    const Configuracao& c = estado().cfg;
    a.nome = operacao + strEstacao + QStringLiteral(".PED");
    a.pedido = QDir(c.pastaPedido).filePath(a.nome);
    a.retorno = QDir(c.pastaRetorno).filePath(operacao + strEstacao + QStringLiteral(".RET"));
    // The names repeat from one cancellation to the next: a reply of an earlier one is not this one's.
    QFile::remove(a.retorno);
  } else if (!preparaTrocaComunix(operacao, operacao, QStringLiteral(".PED"), QStringLiteral(".RET"), &a)) {
    return r;
  }
  const QString numero = cartao.trimmed().isEmpty() ? estado().varCartaoComunix : cartao;
  if (!troca::EscreveRequisicao(estado().cfg.pastaPedido, a.nome, {MontaCancelamento(numero, autorizacao, total)}))
    return r;
  QStringList linhas;
  const troca::Leitura leitura =
      troca::AguardaResposta(a.retorno, &linhas, kCancelamentoCompleto, troca::Prazo(kEsperaRetornoMs));
  if (leitura == troca::Leitura::Ausente) {
    if (!nota) troca::RetiraRequisicao(a.pedido);
    return r;
  }
  if (leitura == troca::Leitura::Lida) {
    const QString l = linhas.value(0);
    if (l.size() >= 155) {
      r.autorizacao = colunaComunix(l, 38, 47);
      r.estado = colunaComunix(l, 154, 155) == QLatin1String("00") ? Cancelamento::Recusado : Cancelamento::Feito;
    }
    if (!nota) QFile::remove(a.retorno);
  }
  return r;
}

namespace {
// The approved sale replies of this station left in the reply folder: file, authorisation, card.
struct AprovadaComunix {
  QString arquivo, autorizacao, cartao;
};
QList<AprovadaComunix> aprovadasNaPasta(const QString& pasta) {
  QList<AprovadaComunix> l;
  const QString prefixo = QStringLiteral("Venda") + strEstacao;
  for (const QFileInfo& f : QDir(pasta).entryInfoList(QDir::Files, QDir::Name)) {
    if (!f.fileName().startsWith(prefixo, Qt::CaseInsensitive) || f.suffix().compare(QLatin1String("ret"), Qt::CaseInsensitive))
      continue;
    QStringList linhas;
    if (troca::LeResposta(f.filePath(), &linhas, kVendaCompleta) != troca::Leitura::Lida) continue;
    const QString r = linhas.value(0);
    if (colunaComunix(r, 48, 49) != QLatin1String("01")) {
      QFile::remove(f.filePath());  // a refusal: nothing stands
      continue;
    }
    l << AprovadaComunix{f.filePath(), colunaComunix(r, 62, 71).trimmed(), colunaComunix(r, 12, 27).trimmed()};
  }
  return l;
}

// A sale recorded under this COMUNIX authorisation.
bool vendaGravadaComunix(const QString& autorizacao) {
  bool ok = false;
  const qint64 n = autorizacao.toLongLong(&ok);
  if (!ok) return false;
  try {
    QSqlQuery q = cnnBanco.Run(QStringLiteral("select count(*) from") + FuncoesDiv::NomeTabela(QStringLiteral("pedidos")) +
                                   QStringLiteral("where pos_numero = 99 and ped_autorizacao = ?"),
                               {QString::number(n)});
    return q.next() && q.value(0).toInt() > 0;
  } catch (const std::exception&) {
    return false;
  }
}
}  // namespace

convenio::DesfechoPendencia DesfazPendente(const convenio::Pendencia& p) {
  convenio::DesfechoPendencia d;
  Estado& e = estado();
  if (e.cfg.pastaPedido.isEmpty() || e.cfg.pastaRetorno.isEmpty()) {
    if (!LeConfiguracao()) {
      e.cfg.pastaPedido = p.pedido;
      e.cfg.pastaRetorno = p.arquivo;
    }
  }
  const QString pastaRetorno = p.arquivo.isEmpty() ? e.cfg.pastaRetorno : p.arquivo;
  const QString pastaPedido = p.pedido.isEmpty() ? e.cfg.pastaPedido : p.pedido;
  const auto mesmoCartao = [&](const QString& cartao) {
    return p.cartao.isEmpty() || cartao.isEmpty() || troca::ZerosEsquerda(cartao, 16) == troca::ZerosEsquerda(p.cartao, 16);
  };
  bool alguma = false;
  bool pendente = false;
  for (const AprovadaComunix& a : aprovadasNaPasta(pastaRetorno)) {
    if (!mesmoCartao(a.cartao)) continue;
    if (vendaGravadaComunix(a.autorizacao)) {
      QFile::remove(a.arquivo);  // a recorded sale's reply its program had no time to remove
      continue;
    }
    alguma = true;
    d.autorizacao = a.autorizacao;
    const ResultadoCancela c = ComunixCancela(a.cartao.isEmpty() ? p.cartao : a.cartao, a.autorizacao, p.valor);
    if (c.estado == Cancelamento::Feito) {
      QFile::remove(a.arquivo);
      continue;
    }
    pendente = true;
    d.motivo = c.estado == Cancelamento::Recusado ? QStringLiteral("o COMUNIX recusou o cancelamento")
                                                  : QStringLiteral("o COMUNIX não respondeu ao cancelamento");
    QFile::remove(a.arquivo);  // named to the cashier: handled
  }
  if (alguma) {
    d.estado = pendente ? convenio::DesfechoPendencia::Pendente : convenio::DesfechoPendencia::Desfeita;
    return d;
  }
  // The approval the mark took (its reply read by the sale and gone since): cancelled by its
  // number, unless a stored sale holds it.
  if (!p.autorizacao.isEmpty()) {
    if (vendaGravadaComunix(p.autorizacao)) {
      d.estado = convenio::DesfechoPendencia::NadaValeu;
      return d;
    }
    const ResultadoCancela c = ComunixCancela(p.cartao, p.autorizacao, p.valor);
    if (c.estado == Cancelamento::Feito) {
      d.estado = convenio::DesfechoPendencia::Desfeita;
      return d;
    }
    d.motivo = c.estado == Cancelamento::Recusado ? QStringLiteral("o COMUNIX recusou o cancelamento")
                                                  : QStringLiteral("o COMUNIX não respondeu ao cancelamento");
    return d;
  }
  // No approval in the folder: a request the client never took is withdrawn.
  bool retirado = false;
  const QString prefixo = QStringLiteral("Venda") + strEstacao;
  for (const QFileInfo& f : QDir(pastaPedido).entryInfoList(QDir::Files, QDir::Name))
    if (f.fileName().startsWith(prefixo, Qt::CaseInsensitive) && !f.suffix().compare(QLatin1String("ped"), Qt::CaseInsensitive))
      retirado = troca::RetiraRequisicao(f.filePath()) || retirado;
  if (retirado || p.situacao == QLatin1String("E")) {
    // Taken and never answered, or answered with a refusal already removed: nothing legible stands.
    d.estado = retirado ? convenio::DesfechoPendencia::NadaValeu : convenio::DesfechoPendencia::Pendente;
    if (!retirado) d.motivo = QStringLiteral("o COMUNIX não deu retorno legível ao pedido de venda");
    return d;
  }
  d.motivo = QStringLiteral("a resposta do COMUNIX não está mais na pasta");
  return d;
}

}  // namespace comunix
