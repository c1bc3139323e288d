#include "authorisers/funcional/Funcional.h"

#include "authorisers/PendenciaAutorizacao.h"

#include "authorisers/AlvoFuncional.h"
#include "authorisers/troca/Troca.h"
#include "common/Conexao.h"
#include "common/FuncoesDiv.h"
#include "common/ParamChaves.h"
#include "common/Sessao.h"
#include "platform/db/FalhaBanco.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Messages.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Cp1252.h"
#include "platform/vb/Error.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace funcional {

QString strSequenciaAutorizador;

namespace {

const QString kTituloInconsistencia = QStringLiteral("Inconsistência de Dados");
const QString kConexaoDataCenter = QStringLiteral("vesk_datacenter");

QString caminhoFuncional(const QString& pasta, const QString& extensao) {
  return QDir(pasta).filePath(strSequenciaAutorizador + extensao);
}

qint64 numeroFuncional(const QString& texto, bool* ok = nullptr) { return texto.trimmed().toLongLong(ok); }

// Cents as a decimal text with a point ("1234" -> "12.34").
QString decimalDeCentavos(const QString& centavos, bool* ok) {
  const qint64 n = numeroFuncional(centavos, ok);
  const qint64 a = n < 0 ? -n : n;
  return QStringLiteral("%1%2.%3").arg(n < 0 ? "-" : "").arg(a / 100).arg(a % 100, 2, 10, QLatin1Char('0'));
}

void mensagemFalhaFuncional(const QString& texto, const QString& titulo) {
  ui::MsgBox(texto, ui::OKOnly | ui::Critical, titulo);
}

// The items of a pre-authorisation reply, checked against the rows they fill.
bool itensValidosFuncional(const TabelaFuncional& t, int* n) {
  bool ok = false;
  *n = int(numeroFuncional(t(312), &ok));
  if (t(312).trimmed().isEmpty()) *n = 0, ok = true;
  if (!ok || *n < 0 || *n > kLinhasRetorno) return false;
  for (int i = 1; i <= *n; ++i) {
    const qint64 r = numeroFuncional(t(325, i), &ok);
    if (!ok || r < 0 || r > 100) return false;
  }
  return true;
}

ItemRetorno linhaRetornoFuncional(const TabelaFuncional& t, int i) {
  ItemRetorno r;
  r.codigo = t(318, i);
  r.descricao = t(319, i);
  r.precoMaximo = t(321, i);
  r.precoAutorizado = t(324, i);
  r.quantidade = t(327, i);
  r.valorDinheiro = t(304, 0);
  return r;
}

void exibeRecusaFuncional(const TabelaFuncional& t, int n) {
  Estado& e = estado();
  e.varItensFuncional.clear();
  for (int i = 1; i <= n; ++i) {
    ItemRetorno r = linhaRetornoFuncional(t, i);
    if (t(325, i) != QLatin1String("00")) {
      r.observacao = e.strMensagensFuncional[size_t(numeroFuncional(t(325, i)))];
      r.status = QStringLiteral("Negado");
    } else {
      r.status = QStringLiteral("Pré-Aprov.");
    }
    e.varItensFuncional.append(r);
  }
  if (e.mostraRetorno)
    e.mostraRetorno({QStringLiteral("PRÉ-AUTORIZAÇÃO"),
                     QStringLiteral("Não foram autorizados todos os produtos. Confira abaixo os motivos das inconsistências."),
                     QStringLiteral("7.2"), false});
}

void exibeAprovacaoFuncional(const TabelaFuncional& t, int n) {
  Estado& e = estado();
  e.varItensFuncional.clear();
  for (int i = 1; i <= n; ++i) {
    ItemRetorno r = linhaRetornoFuncional(t, i);
    const ItemSolicitado s = e.varItensSolicitadosFuncional.value(i - 1);
    if (numeroFuncional(t(324, i)) != s.precoCentavos)
      r.observacao = QStringLiteral("*** Atenção: Preço autorizado menor que o preço solicitado. ***");
    else if (numeroFuncional(t(327, i)) != s.quantidade)
      r.observacao = QStringLiteral("*** Atenção: Qtde autorizada menor que a qtde solicitada. ***");
    r.status = QStringLiteral("Autorizado");
    e.varItensFuncional.append(r);
  }
  e.varItensAutorizadosFuncional.clear();
  static const int campos[14] = {313, 314, 315, 316, 317, 318, 319, 320, 321, 322, 324, 325, 326, 327};
  for (int i = 1; i <= n; ++i) {
    std::array<QString, 14> item;
    for (int c = 0; c < 14; ++c) item[size_t(c)] = t(campos[c], i);
    e.varItensAutorizadosFuncional.append(item);
  }
  if (e.mostraRetorno)
    e.mostraRetorno({QStringLiteral("VENDA PRÉ-AUTORIZADA"),
                     QStringLiteral("Confira atentamente os preços e as quantidades autorizadas antes de confirmar a autorização."),
                     QStringLiteral("7.4"), true});
}

// A reply read and handled, or nothing when it could not be (the caller tries once more).
enum class LeituraFuncional { Ok, Falha };

// A reply is whole once its end line ("999-999") is read: the client may write it line by line
// and pause anywhere before.
troca::Completa respostaCompletaFuncional() { return troca::FimDeCampos(); }

// The fields a reply of the layout must carry to be used; the first one missing, or nothing.
QString campoFaltandoFuncional(const QString& layout, const QStringList& linhas, const TabelaFuncional& t) {
  QSet<QString> presentes;
  for (const QString& l : linhas) presentes.insert(l.left(7));
  QStringList exigidos{QStringLiteral("001-000"), QStringLiteral("009-000")};
  const bool aprovado = t(9) == QLatin1String("00");
  const bool preAutorizacao = layout == QLatin1String("7.2") || layout == QLatin1String("7.4");
  if (layout == QLatin1String("7.8") && aprovado) exigidos << QStringLiteral("012-000") << QStringLiteral("013-000");
  if (preAutorizacao) {
    exigidos << QStringLiteral("304-000") << QStringLiteral("312-000");
    if (aprovado) exigidos << QStringLiteral("003-000") << QStringLiteral("012-000") << QStringLiteral("013-000");
    const int n = int(numeroFuncional(t(312)));
    for (int i = 1; i <= n && i <= kOcorrencias - 1; ++i)
      for (int campo : {318, 319, 321, 324, 325, 327})
        exigidos << QStringLiteral("%1-%2").arg(campo, 3, 10, QLatin1Char('0')).arg(i, 3, 10, QLatin1Char('0'));
  }
  for (const QString& c : exigidos)
    if (!presentes.contains(c)) return c;
  if (layout == QLatin1String("7.8") && aprovado)
    for (int campo : {12, 13}) {
      bool ok = false;
      numeroFuncional(t(campo), &ok);
      if (!ok) return QStringLiteral("%1-000").arg(campo, 3, 10, QLatin1Char('0'));
    }
  return {};
}

// The last reply awaited was judged (read whole, whatever it said).
bool respostaJulgada = false;
// The last request handed over reached the client: acknowledged, or taken from its folder
// without the acknowledgement.
bool pedidoTomado = false;
// What may stand at the Funcional when the reply under way cannot be used, added to the message
// that tells so (empty when nothing can).
QString avisoSemResposta;

void falhaRespostaFuncional(const QString& texto, const QString& titulo) {
  mensagemFalhaFuncional(avisoSemResposta.isEmpty() ? texto : texto + QStringLiteral("\n\r") + avisoSemResposta, titulo);
}
// The last reply read answered another request.
bool respostaDeOutroPedido = false;
// The approved pre-authorisation's mark, once its confirmation's mark took over or its
// cancellation was answered: gone, when the program still holds it for the sale.
void retiraMarcaPre() {
  const qint64 id = std::exchange(estado().marcaPreAutorizacao, 0);
  if (id && convenio::PendenciasEmMaos(cnnBanco).contains(id)) convenio::RetiraPendencia(cnnBanco, id);
}

// The pending mark of the request about to go under the current sequence, committed before it is
// handed over: its request and reply files, the numbers its undo (52) is sent with. 0, told
// with `recusa`, when it cannot be written: nothing is sent.
qint64 marcaFuncional(const QString& autorizacao, const QString& sequencial, const QString& cartao, vb::Currency valor,
                      const QString& recusa) {
  const Estado& e = estado();
  convenio::Pendencia marca;
  marca.autorizador = convenio::kPendFuncional;
  marca.autorizacao = autorizacao;
  marca.nsu = sequencial;
  marca.cartao = cartao;
  marca.valor = valor;
  marca.arquivo = caminhoFuncional(e.strPastaRespostaFuncional, QStringLiteral(".rsp"));
  marca.pedido = QDir(e.strPastaEnvioFuncional).filePath(strSequenciaAutorizador + QStringLiteral(".ENV"));
  const qint64 id = convenio::MarcaPendencia(cnnBanco, marca);
  if (!id) mensagemFalhaFuncional(recusa + QStringLiteral(" Nada foi enviado à Funcional."), QStringLiteral("Erro"));
  return id;
}

LeituraFuncional trataRespostaFuncional(const QString& layout, const QString& arquivo, qint64 prazo, bool* resultado) {
  QStringList linhas;
  if (troca::LeResposta(arquivo, &linhas, respostaCompletaFuncional(), troca::Restante(prazo)) != troca::Leitura::Lida)
    return LeituraFuncional::Falha;
  const std::optional<TabelaFuncional> lida = LeTabela(linhas);
  if (!lida) return LeituraFuncional::Falha;
  const TabelaFuncional& t = *lida;
  // A reply that answers another exchange is never used, whatever else it lacks.
  if (t(1) == strSequenciaAutorizador && !campoFaltandoFuncional(layout, linhas, t).isEmpty())
    return LeituraFuncional::Falha;
  const bool preAutorizacao = layout == QLatin1String("7.2") || layout == QLatin1String("7.4");
  int n = 0;
  if (preAutorizacao && !itensValidosFuncional(t, &n)) return LeituraFuncional::Falha;
  if (layout == QLatin1String("7.4") && n > kItensAutorizados) return LeituraFuncional::Falha;

  Estado& e = estado();
  e.varRespostaFuncional = t;  // each reply starts from an empty table
  *resultado = false;
  // A reply that answers another exchange is never used, whatever its layout.
  if (t(1) != strSequenciaAutorizador) {
    respostaDeOutroPedido = true;
    falhaRespostaFuncional(QStringLiteral("Arquivo de retorno(") + strSequenciaAutorizador +
                               QStringLiteral(") diferente do arquivo de solicitação(") + t(1) + QStringLiteral(")\n\r") +
                               QStringLiteral(" Cancelamento de operação !!!"),
                           kTituloInconsistencia);
    e.varRespostaFuncional = TabelaFuncional();
    QFile::remove(arquivo);
    return LeituraFuncional::Ok;
  }
  const bool aprovado = t(9) == QLatin1String("00");
  const QString falha = QStringLiteral("Não foi possível realizar a operação.") + QStringLiteral("\n\r\n\r");
  if (layout == QLatin1String("7.4")) {
    e.varPreAutorizacaoFuncional = t;
    if (aprovado) {
      exibeAprovacaoFuncional(t, n);
    } else {
      mensagemFalhaFuncional(falha, kTituloInconsistencia);
      if (e.reativaPreAutorizacao) e.reativaPreAutorizacao();
    }
    return LeituraFuncional::Ok;
  }
  if (layout == QLatin1String("7.2") && !aprovado) {
    exibeRecusaFuncional(t, n);
    return LeituraFuncional::Ok;
  }
  if (!aprovado && (layout == QLatin1String("7.8") || layout == QLatin1String("7.9"))) {
    mensagemFalhaFuncional(falha + QStringLiteral("Mensagem do Autorizador: ") + t(30), kTituloInconsistencia);
    QFile::remove(arquivo);
    return LeituraFuncional::Ok;
  }
  QFile::remove(arquivo);
  *resultado = true;
  return LeituraFuncional::Ok;
}

}  // namespace

TotaisFuncional CalculaTotais(const QList<ItemRetorno>& itens, const QDateTime& agora) {
  TotaisFuncional t;
  t.data = agora.date();
  t.hora = agora.time();
  const auto reais = [](const QString& centavos) {
    return vb::Currency::fromRaw(numeroFuncional(centavos) * (vb::Currency::Scale / 100));
  };
  vb::Currency totalCartao;
  for (const ItemRetorno& i : itens) {
    if (i.codigo.isEmpty()) continue;
    const vb::Currency maximo = reais(i.precoMaximo), autorizado = reais(i.precoAutorizado);
    const qint64 qtd = numeroFuncional(i.quantidade);
    t.bruto += maximo * qtd;
    t.desconto += maximo * qtd - autorizado * qtd;
    if (i.status != QLatin1String("Negado")) totalCartao += (autorizado * qtd).round(2);
    t.cartao = totalCartao;
    const vb::Currency vista = reais(i.valorDinheiro);
    if (vista.sign() > 0) {
      t.vista = vista;
      t.cartao = totalCartao - vista;
    }
  }
  t.totalPagar = t.bruto - t.desconto;
  return t;
}

bool TabelaFuncional::vazia() const {
  for (const QString& c : celulas_)
    if (!c.isEmpty()) return false;
  return true;
}

Estado& estado() {
  static Estado e;
  return e;
}

bool LeConfiguracao() {
  Estado& e = estado();
  e.strPastaEnvioFuncional = Param::LeParametro(Param::FuncionalPastaEnv, true);
  e.strPastaRespostaFuncional = Param::LeParametro(Param::FuncionalPastaResp, true);
  e.strArquivoSeqFuncional = Param::LeParametro(Param::FuncionalArquivoSequencia, true);
  e.strPastaTvatFuncional = Param::LeParametro(Param::FuncionalPastaTvat, false);
  return !e.strPastaEnvioFuncional.isEmpty() && !e.strPastaRespostaFuncional.isEmpty() &&
         !e.strArquivoSeqFuncional.isEmpty();
}

void FuncionalCarregaMensagens() {
  const auto texto = [](const char* chave) { return Conexao::TextoInstalacao(QStringLiteral("Funcional"), QString::fromLatin1(chave)); };
  static const char* const fixas[83] = {
      nullptr,
      "Erro ao procurar o item na pré-autorização", "CRM Inválido", "Data da receita maior que a atual",
      "Produto Inválido", "Preço informado maior que o da funcional.", nullptr, "Produto na lista de exclusão",
      "Produto sem Preço Máximo cadastrado", "Produto não é um medicamento. A empresa compra somente medicamentos.",
      "Produto bloqueado", "Tente Novamente", "CRM Inválido para a primeira compra.", "Data da receita vencida",
      "Sem saldo", "Produto sem preço de fábrica", "Produto com preço diferente da FuncionalCard.",
      "Desconto superior a 80 %", "Preço do produto não informado", "Não há alíquota cadastrada para este UF",
      "Não há preço cadastrado para essa alíquota.", "Sem saldo sem receita", "Sem saldo com receita",
      "Obrigatório informar a receita", "Registro já existe na pre_aut_itens",
      "Buffer de envio - Tamanho do buffer do item incorreto", "Buffer de retorno - Tamanho do buffer do item incorreto",
      "Cartão não encontrado no sistema", "Produto sem preço na funcional",
      "Obrigatório a Digitação de preço para este Produto", "Consulta de preços - Tempo de espera esgotado",
      "Consulta de preços - Produto não cadastrado",
      "Consulta de preços - Codigo de barras somente e utilizado para produto caixa fechada",
      "Consulta de preços - Produto nao habilitado para PBM",
      "Consulta de preços - Percentual de desconto do produto divergente",
      "Consulta de preços - Preco Maximo ao Consumidor do produto divergente",
      "Consulta de preços - Preco de Aquisição do produto divergente",
      "Consulta de preços - Não foi possivel recuperar dados do produto", "Desconto superior a 80%, Não permitido",
      "Medicamento não Compatível com o Sexo", "Quantidade maior que o permitido pela Empresa",
      "Transação Bloqueada devido a Compra Anterior", "Laboratório Não Autorizado",
      "Empresa não permite compra sem receita", "Cartão não autorizado para esta farmácia",
      "Estab. não autorizado para esta operação", "Produto não encontrado", "Venda de manipulação não permitida",
      "Venda de alopáticos não permitida", "valores inconsistentes", "Programa especial - valores inconsistentes",
      "Programa especial - Valor do item incorreto", "Restrição de compra por período",
      "Produto Não é Medicamento, favor Digitar o Preço", "Empresa permite compra somente de medicamentos tarjados",
      "Obrigatório informar a receita - Prod. Tarjado", nullptr, "Não foi possível buscar parâmetros empresa",
      "Item Devolvido", "Sem saldo anual", "Consulta de preços - Solicitação não reconhecida", nullptr,
      "Consulta de preços - Estabelecimento nao encontrado", "Consulta de preços - PBM nao cadastrada",
      "Consulta de preços - Problema ao responder a solicitacao", "Consulta de preços - CPF Inválido",
      "Usuário não pode comprar No estabelecimento em questão",
      "Produto Manipulado - Não permitido para este Estabelecimento",
      "Produto industrializado - Não permitido para Estabelecimento de Manipulação", "Ean Não Permitido.", nullptr,
      "Taxa de entrega não permitida para este Estabelecimento",
      "Quantidade de compra com uso de receita excedida(Controle de medicamentos por ciclo)",
      "Para este produto, obrigatório o uso de receita", "Cliente não está em período de campanha",
      "Vacina não cadastrada na campanha", "Gesto não identificado para esta vacina",
      "Usuario já tomou esta dose da vacina", "Usuario ainda não pode tomar a outra dose desta vacina",
      "Quantidade zerada, por favor verificar", "Código de receita não encontrado", "Esta receita já foi vinculada",
      "Fórmulas da receita não foram cadastradas"};
  auto& m = estado().strMensagensFuncional;
  m.fill(QString());
  for (int i = 1; i <= 82; ++i)
    if (fixas[i]) m[size_t(i)] = QString::fromUtf8(fixas[i]);
  m[56] = QStringLiteral("Cartão Ambulatórial - Venda somente na ") + texto("FarmaciaAmbulatorial");
  m[61] = QStringLiteral("Consulta de preços - Regra nao encontrada no banco de dados da ") + texto("EmpresaRegras");
  m[70] = QStringLiteral("Fabricante não permite venda para este estabelecimento - Entrar em contato com a Funcional Card. ") +
          texto("TelefoneSuporte") + QStringLiteral(" ou ") + texto("TelefoneSuporteForaSP") +
          QStringLiteral(" para fora de SP");
}

void FuncionalProximaSequencia() {
  const QString arquivo = estado().strArquivoSeqFuncional;
  // Stations sharing the file take turns: none reads a number another has not yet advanced.
  const troca::TravaSequencia trava(arquivo);
  qint64 n = 0;
  QFile f(arquivo);
  if (f.exists() && f.open(QIODevice::ReadOnly)) {
    bool ok = false;
    n = QString::fromLatin1(f.readLine()).trimmed().toLongLong(&ok);
    if (!ok || n < 0) n = 0;
    f.close();
    n = n >= 99999999 ? 1 : n + 1;
  } else {
    n = 1;
  }
  strSequenciaAutorizador = troca::ZerosEsquerda(QString::number(n), 8);
  troca::GravaPrivado(arquivo, strSequenciaAutorizador.toLatin1() + "\r\n");
}

QString LinhaFuncional(int campo, int ocorrencia, const QString& valor) {
  return QStringLiteral("%1-%2 = ").arg(campo, 3, 10, QLatin1Char('0')).arg(ocorrencia, 3, 10, QLatin1Char('0')) + valor;
}

QStringList MontaSolicitacao(const QStringList& linhas) {
  QStringList r{LinhaFuncional(0, 0, QStringLiteral("CRT")), LinhaFuncional(1, 0, strSequenciaAutorizador)};
  r += linhas;
  r << QStringLiteral("999-999 = ");
  return r;
}

std::optional<TabelaFuncional> LeTabela(const QStringList& linhas) {
  static const QRegularExpression sintaxe(QStringLiteral("^(\\d{3})-(\\d{3}) = (.*)$"));
  TabelaFuncional t;
  for (const QString& l : linhas) {
    // The end line closes the reply: what a client leaves after it is not the reply's.
    if (l.startsWith(QLatin1String("999-999"))) break;
    if (l.left(3) == QLatin1String("999")) continue;
    const QRegularExpressionMatch m = sintaxe.match(l);
    if (!m.hasMatch()) return std::nullopt;
    const int campo = m.captured(1).toInt(), ocorrencia = m.captured(2).toInt();
    if (campo >= kCampos || ocorrencia >= kOcorrencias) return std::nullopt;
    t.define(campo, ocorrencia, m.captured(3));
  }
  return t;
}

bool FuncionalEnviaSolicitacao(const QStringList& linhas) {
  const Estado& e = estado();
  const QString pasta = e.strPastaEnvioFuncional;
  const QString nome = strSequenciaAutorizador + QStringLiteral(".ENV");
  const QString ack = caminhoFuncional(e.strPastaRespostaFuncional, QStringLiteral(".sta"));
  // An acknowledgement or a reply of an earlier exchange under this number is not this one's.
  troca::RetiraAnteriores({ack, caminhoFuncional(e.strPastaRespostaFuncional, QStringLiteral(".rsp"))});
  const bool escrito = troca::EscreveRequisicao(pasta, nome, linhas);
  pedidoTomado = escrito;
  if (escrito && troca::AguardaArquivoSegundos(5, ack)) {
    QFile::remove(ack);
    return true;
  }
  // A request the client has not taken is withdrawn: it must not be authorised later. One no
  // longer there to withdraw was taken, acknowledged or not.
  pedidoTomado = escrito && !troca::RetiraRequisicao(QDir(pasta).filePath(nome));
  const QString texto = QStringLiteral("Não foi possível conectar ao servidor. Fale com suporte.");
  if (pedidoTomado)
    falhaRespostaFuncional(texto, QStringLiteral("Erro de conexão"));
  else
    mensagemFalhaFuncional(texto, QStringLiteral("Erro de conexão"));
  return false;
}

namespace {
// The message of a reply not read whole within the wait: none came, or one came and stayed
// incomplete (or vanished and did not come back).
void semRespostaFuncional(troca::Leitura leitura) {
  if (leitura == troca::Leitura::Incompleta)
    falhaRespostaFuncional(QStringLiteral("O arquivo de resposta (") + strSequenciaAutorizador +
                               QStringLiteral(") ficou incompleto.  Operação cancelada."),
                           QStringLiteral("Sem retorno"));
  else
    falhaRespostaFuncional(QStringLiteral("Não houve nenhum arquivo de Resposta.  Operação cancelada."),
                           QStringLiteral("Sem retorno"));
}
}  // namespace

bool FuncionalLeResposta(const QString& layout) {
  respostaJulgada = false;
  respostaDeOutroPedido = false;
  const QString arquivo = caminhoFuncional(estado().strPastaRespostaFuncional, QStringLiteral(".rsp"));
  // The 40 seconds hold for the whole reply: one still being written when they end is no reply.
  const qint64 prazo = troca::Prazo(40000);
  QStringList lidas;
  const troca::Leitura leitura = troca::AguardaResposta(arquivo, &lidas, respostaCompletaFuncional(), prazo);
  if (leitura != troca::Leitura::Lida) {
    semRespostaFuncional(leitura);
    return false;
  }
  bool resultado = false;
  for (int tentativa = 0; tentativa < 2; ++tentativa)
    if (trataRespostaFuncional(layout, arquivo, prazo, &resultado) == LeituraFuncional::Ok) {
      // A reply of another request says nothing of this one.
      respostaJulgada = !respostaDeOutroPedido;
      return resultado;
    }
  // Twice unreadable: nothing of it is used, and the file stays for the support to read.
  estado().varRespostaFuncional = TabelaFuncional();
  falhaRespostaFuncional(QStringLiteral("O arquivo de resposta (") + strSequenciaAutorizador +
                             QStringLiteral(") não pôde ser lido. Operação cancelada."),
                         kTituloInconsistencia);
  return false;
}

bool PreAutoriza(const QList<ItemPreAutorizacao>& itens, const QString& cartao, const ReceitaPreAutorizacao& receita) {
  Estado& e = estado();
  if (itens.isEmpty() || itens.size() > kLinhasRetorno) return false;
  FuncionalProximaSequencia();
  e.varItensSolicitadosFuncional.clear();
  QStringList linhas{LinhaFuncional(11, 0, QString::fromLatin1(kTransacaoPreAutorizacao)),
                     LinhaFuncional(98, 0, cartao.trimmed())};
  vb::Currency total;
  for (int i = 0; i < itens.size(); ++i) total += itens[i].precoUnitario * itens[i].quantidade;
  linhas << LinhaFuncional(3, 0, QString::number(total.round(2).raw() / 100))
         << LinhaFuncional(40, 0, receita.numero) << LinhaFuncional(41, 0, receita.data)
         << LinhaFuncional(42, 0, receita.conselho) << LinhaFuncional(43, 0, receita.codConselho)
         << LinhaFuncional(44, 0, receita.ufConselho) << LinhaFuncional(312, 0, QString::number(itens.size()));
  for (int i = 0; i < itens.size(); ++i) {
    const qint64 centavos = itens[i].precoUnitario.round(2).raw() / 100;
    e.varItensSolicitadosFuncional.append({centavos, itens[i].quantidade});
    linhas << LinhaFuncional(318, i + 1, itens[i].produto) << LinhaFuncional(324, i + 1, QString::number(centavos))
           << LinhaFuncional(327, i + 1, QString::number(itens[i].quantidade));
  }
  // Taken by the client, the pre-authorisation may stand approved though its reply cannot be
  // used: with no authorisation number to cancel it by, the message that tells of the reply
  // names it.
  const QString pedido = strSequenciaAutorizador;
  convenio::Pendencia pre;
  pre.autorizador = convenio::kPendFuncional;
  pre.cartao = cartao.trimmed();
  pre.valor = total;
  avisoSemResposta =
      convenio::TextoPendente(pre, QStringLiteral("a pré-autorização do pedido %1 não teve resposta legível").arg(pedido));
  const auto semAviso = qScopeGuard([] { avisoSemResposta.clear(); });
  // The pre-authorisation can be approved: its mark is committed before the request is handed
  // over. An earlier one's stays held by the sale.
  const qint64 idMarca =
      marcaFuncional({}, {}, cartao.trimmed(), total,
                     QStringLiteral("Não foi possível registrar a pré-autorização do cartão %1 antes de enviá-la.").arg(cartao.trimmed()));
  if (!idMarca) return false;
  if (!FuncionalEnviaSolicitacao(MontaSolicitacao(linhas))) {
    if (!pedidoTomado) convenio::RetiraPendencia(cnnBanco, idMarca);
    return false;
  }
  e.wNumCartao = cartao.trimmed();
  // The layout follows the result: "00" is the sale pre-authorised, anything else items refused.
  const QString arquivo = caminhoFuncional(e.strPastaRespostaFuncional, QStringLiteral(".rsp"));
  QString layout = QStringLiteral("7.2");
  QStringList espiadas;
  const troca::Leitura leitura = troca::AguardaResposta(arquivo, &espiadas, respostaCompletaFuncional(), troca::Prazo(40000));
  if (leitura != troca::Leitura::Lida) {
    semRespostaFuncional(leitura);
    return false;
  }
  if (const auto t = LeTabela(espiadas); t && (*t)(9) == QLatin1String("00")) layout = QStringLiteral("7.4");
  // The reply's window may confirm the sale before the reading returns (under a sequence of its
  // own): the mark is the sale's pre-authorisation from the reply on, so that the confirmation
  // takes its place.
  const QString sequencia = strSequenciaAutorizador;
  const qint64 marcaAnterior = std::exchange(e.marcaPreAutorizacao, idMarca);
  FuncionalLeResposta(layout);
  const bool aprovada = layout == QLatin1String("7.4") && e.varPreAutorizacaoFuncional(1) == sequencia &&
                        e.varPreAutorizacaoFuncional(9) == QLatin1String("00");
  if (aprovada) {
    // Approved and not yet confirmed: its numbers go to the mark, which the sale holds until the
    // confirmation.
    if (e.marcaPreAutorizacao == idMarca) try {
        convenio::RegistraAprovacao(cnnBanco, idMarca, e.varPreAutorizacaoFuncional(13), e.varPreAutorizacaoFuncional(12));
      } catch (const std::exception& ex) {
        vb::Err().Set(ex);
        FuncoesDiv::GravaLogErro(QStringLiteral("funcional.PreAutoriza"));
      }
  } else {
    if (e.marcaPreAutorizacao == idMarca) e.marcaPreAutorizacao = marcaAnterior;
    if (respostaJulgada && layout != QLatin1String("7.4"))
      convenio::RetiraPendencia(cnnBanco, idMarca);  // refused: nothing was pre-authorised
  }
  return aprovada;
}

bool FuncionalCancelaVenda() {
  const Estado& e = estado();
  const TabelaFuncional& pre = e.varPreAutorizacaoFuncional;
  FuncionalProximaSequencia();
  const QStringList linhas{LinhaFuncional(3, 0, pre(3)), LinhaFuncional(11, 0, QStringLiteral("52")),
                           LinhaFuncional(25, 0, pre(12)),
                           LinhaFuncional(26, 0, ui::clock().today().toString(QStringLiteral("ddMMyyyy"))),
                           LinhaFuncional(27, 0, pre(13)), LinhaFuncional(98, 0, e.wNumCartao)};
  const bool cancelada = FuncionalEnviaSolicitacao(MontaSolicitacao(linhas)) && FuncionalLeResposta(QStringLiteral("7.7")) &&
                         estado().varRespostaFuncional(9) == QLatin1String("00");
  if (cancelada) retiraMarcaPre();
  return cancelada;
}

bool CancelaAutorizacao() {
  Estado& e = estado();
  if (e.autorizacaoConfirmada.isEmpty()) return false;
  FuncionalProximaSequencia();
  const QStringList linhas{LinhaFuncional(3, 0, e.varPreAutorizacaoFuncional(3)),
                           LinhaFuncional(11, 0, QStringLiteral("52")), LinhaFuncional(25, 0, e.autorizacaoConfirmada),
                           LinhaFuncional(26, 0, ui::clock().today().toString(QStringLiteral("ddMMyyyy"))),
                           LinhaFuncional(27, 0, e.sequencialConfirmado), LinhaFuncional(98, 0, e.wNumCartao)};
  if (!FuncionalEnviaSolicitacao(MontaSolicitacao(linhas))) return false;
  const bool ok = FuncionalLeResposta(QStringLiteral("7.7")) && e.varRespostaFuncional(9) == QLatin1String("00");
  if (ok) {
    convenio::EncerraPendencias(cnnBanco, convenio::kPendFuncional, e.autorizacaoConfirmada);
    e.autorizacaoConfirmada.clear(), e.sequencialConfirmado.clear();
  }
  return ok;
}

convenio::DesfechoPendencia DesfazPendente(const convenio::Pendencia& p) {
  convenio::DesfechoPendencia d;
  Estado& e = estado();
  // The station's settings as they stand now; without them, those the program already had.
  const QString envio = e.strPastaEnvioFuncional, resposta = e.strPastaRespostaFuncional, seq = e.strArquivoSeqFuncional;
  if (!LeConfiguracao()) {
    e.strPastaEnvioFuncional = envio;
    e.strPastaRespostaFuncional = resposta;
    e.strArquivoSeqFuncional = seq;
  }
  // A confirmation the client never took confirmed nothing.
  if (p.situacao == QLatin1String("E") && !p.pedido.isEmpty() && troca::RetiraRequisicao(p.pedido)) {
    d.estado = convenio::DesfechoPendencia::NadaValeu;
    return d;
  }
  if (p.autorizacao.isEmpty()) {
    d.motivo = QStringLiteral("sem o número da autorização, não pôde ser cancelada");
    return d;
  }
  // The reply of the confirmation is handled now, whatever becomes of the cancellation.
  if (!p.arquivo.isEmpty() && troca::ArquivoExiste(p.arquivo)) QFile::remove(p.arquivo);
  FuncionalProximaSequencia();
  const QStringList linhas{LinhaFuncional(3, 0, QString::number(p.valor.round(2).raw() / 100)),
                           LinhaFuncional(11, 0, QStringLiteral("52")), LinhaFuncional(25, 0, p.autorizacao),
                           LinhaFuncional(26, 0, ui::clock().today().toString(QStringLiteral("ddMMyyyy"))),
                           LinhaFuncional(27, 0, p.nsu), LinhaFuncional(98, 0, p.cartao)};
  const QString avisoAntes = std::exchange(avisoSemResposta, QString());
  const auto restaura = qScopeGuard([&] { avisoSemResposta = avisoAntes; });
  if (FuncionalEnviaSolicitacao(MontaSolicitacao(linhas)) && FuncionalLeResposta(QStringLiteral("7.7")) &&
      e.varRespostaFuncional(9) == QLatin1String("00")) {
    d.estado = convenio::DesfechoPendencia::Desfeita;
    return d;
  }
  d.motivo = QStringLiteral("o cancelamento não foi aceito pela Funcional");
  return d;
}

bool FuncionalConfirmaVenda(const QString& status, const AlvoFuncional& venda) {
  Estado& e = estado();
  if (status != QLatin1String("00")) {
    FuncionalCancelaVenda();
    return false;
  }
  const xarray::XArray& itens = venda.ItensFuncional();
  vb::Currency total;
  if (itens.Count(1) > 0)
    for (int i = 1; i <= itens.UpperBound(1); ++i) total += vb::CCur(itens.Value(i, 8));
  e.wNumCartao = venda.CartaoFuncional().trimmed();
  const TabelaFuncional& pre = e.varPreAutorizacaoFuncional;
  // The pre-authorisation's warning is not this exchange's: the confirmation tells its own.
  const QString avisoAntes = std::exchange(avisoSemResposta, QString());
  const auto restauraAviso = qScopeGuard([&] { avisoSemResposta = avisoAntes; });
  FuncionalProximaSequencia();
  const QStringList linhas{LinhaFuncional(3, 0, QString::number(total.round(2).raw() / 100)),
                           LinhaFuncional(5, 0, QStringLiteral("41")), LinhaFuncional(9, 0, status),
                           LinhaFuncional(11, 0, QStringLiteral("106")), LinhaFuncional(25, 0, pre(12)),
                           LinhaFuncional(27, 0, pre(13))};
  // Taken and never answered legibly, the confirmation may stand: it is cancelled, and when
  // the cancellation is not answered "00" either the cashier is told which one is pending.
  // The confirmation can be approved: its mark is committed before the request is handed over.
  convenio::Pendencia marca;
  marca.autorizador = convenio::kPendFuncional;
  marca.autorizacao = pre(12);
  marca.nsu = pre(13);
  marca.cartao = e.wNumCartao;
  marca.valor = total;
  const qint64 idMarca = marcaFuncional(
      marca.autorizacao, marca.nsu, marca.cartao, total,
      QStringLiteral("Não foi possível registrar a confirmação da autorização %1 antes de enviá-la.").arg(pre(12)));
  if (!idMarca) return false;
  const auto confirmacaoIncerta = [&marca, idMarca] {
    if (FuncionalCancelaVenda()) {
      convenio::RetiraPendencia(cnnBanco, idMarca);
      convenio::AvisaDesfeita(marca, {}, QStringLiteral("Autorização cancelada"));
      return;
    }
    convenio::AvisaPendente(marca, QStringLiteral("a confirmação não teve resposta legível e o seu cancelamento não foi aceito"),
                            {}, QStringLiteral("Autorização pendente"));
  };
  if (!FuncionalEnviaSolicitacao(MontaSolicitacao(linhas))) {
    if (pedidoTomado) confirmacaoIncerta();
    else convenio::RetiraPendencia(cnnBanco, idMarca);
    return false;
  }
  if (!FuncionalLeResposta(QStringLiteral("7.8"))) {
    if (!respostaJulgada) confirmacaoIncerta();
    else convenio::RetiraPendencia(cnnBanco, idMarca);  // refused: nothing was confirmed
    return false;
  }
  e.autorizacaoConfirmada = e.varRespostaFuncional(12);
  e.sequencialConfirmado = e.varRespostaFuncional(13);
  try {
    convenio::RegistraAprovacao(cnnBanco, idMarca, e.sequencialConfirmado, e.autorizacaoConfirmada);
    // The confirmation's mark stands for the pre-authorisation from now on.
    retiraMarcaPre();
  } catch (const std::exception& ex) {
    vb::Err().Set(ex);
    FuncoesDiv::GravaLogErro(QStringLiteral("funcional.FuncionalConfirmaVenda"));
  }
  const QString erro = CopiaDataCenter(LojaFuncional());
  if (!erro.isEmpty())
    ui::MsgBox(QStringLiteral("Venda autorizada, porém não foi possível gravá-la no data center, favor avisar o suporte.") +
                   QStringLiteral("\r\nNúmero da Autorização: ") + e.autorizacaoConfirmada +
                   QStringLiteral("\r\n\r\nMensagem para o Suporte: ") + erro,
               ui::OKOnly | ui::Critical, QStringLiteral("Mensagem"));
  if (e.mostraConfirmacao)
    e.mostraConfirmacao(troca::ZerosEsquerda(e.autorizacaoConfirmada, 12), troca::ZerosEsquerda(e.sequencialConfirmado, 12));
  return true;
}

QString LojaFuncional() {
  const QString pasta = estado().strPastaTvatFuncional;
  if (pasta.isEmpty()) return {};
  QFile f(QDir(pasta).filePath(QStringLiteral("pestab.dat")));
  if (!f.open(QIODevice::ReadOnly)) return {};
  QString ultima;
  while (!f.atEnd()) {
    QByteArray l = f.readLine();
    while (l.endsWith('\n') || l.endsWith('\r')) l.chop(1);
    if (!l.isEmpty() || f.atEnd()) ultima = vb::fromCp1252(l);
  }
  return ultima.mid(70, 6);
}

namespace {

// A failure of the data centre's server in the clerk's words; MySQL's own words (without the
// password) go to the day's error log.
QString TextoFalhaDataCenter(const QSqlError& falha, const Conexao::DataCenterInstalacao& cfg) {
  QString motor = (falha.databaseText() + QLatin1Char(' ') + falha.driverText()).simplified();
  if (!cfg.senha.isEmpty()) motor.replace(cfg.senha, QStringLiteral("***"));
  const db::FalhaBanco tipo = db::ClassificaFalhaMySql(falha);
  const QString onde = cfg.soquete.isEmpty() ? cfg.servidor + QLatin1Char(':') + QString::number(cfg.porta) : cfg.soquete;
  QString texto;
  switch (tipo) {
    case db::FalhaBanco::Abertura:
      texto = QStringLiteral("Não foi possível conectar ao banco do data center em %1 (banco %2). Confira se o servidor "
                             "está ligado, a rede e a configuração do data center na instalação.")
                  .arg(onde, cfg.banco);
      break;
    case db::FalhaBanco::Acesso:
      texto = QStringLiteral("O banco do data center em %1 recusou o usuário %2 ou a senha. Confira o usuário e a senha "
                             "do data center na instalação.")
                  .arg(onde, cfg.usuario);
      break;
    default:
      texto = QStringLiteral("Banco do data center: ") + db::TextoFalha(tipo);
      break;
  }
  vb::Err().Set(vb::Error(vb::ErrDatabase, texto, QStringLiteral("funcional.CopiaDataCenter"), motor));
  FuncoesDiv::GravaLogErro(QStringLiteral("funcional.CopiaDataCenter"));
  return texto;
}

}  // namespace

QString CopiaDataCenter(const QString& loja) {
  const Estado& e = estado();
  const TabelaFuncional& pre = e.varPreAutorizacaoFuncional;
  if (loja.isEmpty()) return QStringLiteral("Código da loja (pestab.dat) não encontrado.");
  // Every value is checked before anything is sent.
  QString campoRuim;
  auto numero = [&](const QString& texto, const QString& nome) -> QVariant {
    bool ok = false;
    const qint64 n = numeroFuncional(texto, &ok);
    if (!ok && campoRuim.isEmpty()) campoRuim = nome;
    return QVariant(qlonglong(n));
  };
  auto decimal = [&](const QString& texto, const QString& nome) -> QVariant {
    bool ok = false;
    const QString d = decimalDeCentavos(texto, &ok);
    if (!ok && campoRuim.isEmpty()) campoRuim = nome;
    return d;
  };
  const QVariant autorizacao = numero(e.autorizacaoConfirmada, "012");
  const QVariant sequencial = numero(e.sequencialConfirmado, "013");
  const QVariantList cabecalho{loja, numero(pre(1), "001"), pre(2), decimal(pre(3), "003"), autorizacao, sequencial,
                               pre(22), pre(23), pre(32), decimal(pre(97), "097"), e.wNumCartao, pre(100),
                               numero(pre(304), "304"), numero(pre(312), "312"), pre(370), QStringLiteral("N")};
  QList<QVariantList> itens;
  for (int i = 0; i < e.varItensAutorizadosFuncional.size(); ++i) {
    const auto& c = e.varItensAutorizadosFuncional[i];
    const QString item = QString::number(i + 1);
    // c: 313 314 315 316 317 318 319 320 321 322 324 325 326 327
    itens.append({loja, autorizacao, sequencial, i + 1, c[0], numero(c[1], "314-" + item), c[2].mid(2, 10), c[3],
                  c[5].mid(1, 13), c[6], numero(c[7], "320-" + item), decimal(c[8], "321-" + item),
                  decimal(c[9], "322-" + item), decimal(c[10], "324-" + item), c[11], numero(c[12], "326-" + item),
                  numero(c[13], "327-" + item)});
  }
  if (!campoRuim.isEmpty()) return QStringLiteral("Campo %1 da resposta não numérico.").arg(campoRuim);

  const Conexao::DataCenterInstalacao cfg = Conexao::DataCenter();
  QString erro;
  QSqlError falha;
  {
    QSqlDatabase db = QSqlDatabase::contains(kConexaoDataCenter) ? QSqlDatabase::database(kConexaoDataCenter, false)
                                                                 : QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), kConexaoDataCenter);
    if (db.isOpen()) db.close();
    db.setHostName(cfg.servidor);
    db.setPort(cfg.porta);
    db.setUserName(cfg.usuario);
    db.setPassword(cfg.senha);
    db.setDatabaseName(cfg.banco);
    db.setConnectOptions(cfg.soquete.isEmpty() ? QString() : QStringLiteral("UNIX_SOCKET=") + cfg.soquete);
    if (cfg.servidor.isEmpty() && cfg.soquete.isEmpty()) {
      erro = QStringLiteral("Servidor do data center não configurado.");
    } else if (!db.open() || !db.transaction()) {
      falha = db.lastError();
    } else {
      // The peer's tables are known only by their column order: the inserts stay positional.
      auto insere = [&](const QString& tabela, const QVariantList& valores) {
        QStringList marcas;
        for (qsizetype k = 0; k < valores.size(); ++k) marcas << QStringLiteral("?");
        QSqlQuery q(db);
        if (!q.prepare(QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(tabela, marcas.join(',')))) {
          falha = q.lastError();
          return false;
        }
        for (const QVariant& v : valores) q.addBindValue(v);
        if (!q.exec()) {
          falha = q.lastError();
          return false;
        }
        return true;
      };
      bool ok = insere(QStringLiteral("autorizador_corvane"), cabecalho);
      for (const QVariantList& item : itens)
        if (ok) ok = insere(QStringLiteral("autorizador_itens_corvane"), item);
      if (ok && !db.commit()) falha = db.lastError(), ok = false;
      if (!ok) db.rollback();
    }
    if (falha.isValid()) db.close();
  }
  if (falha.isValid()) erro = TextoFalhaDataCenter(falha, cfg);
  return erro;
}

}  // namespace funcional
