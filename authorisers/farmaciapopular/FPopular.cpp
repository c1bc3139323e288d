#include "authorisers/farmaciapopular/FPopular.h"

#include "authorisers/PendenciaAutorizacao.h"

#include "authorisers/FarmaciaPopular.h"

#include "authorisers/troca/Troca.h"
#include "common/TrabalhoSessao.h"
#include "common/FuncoesDiv.h"
#include "common/ParamChaves.h"
#include "common/Sessao.h"
#include "platform/crypto/Cifra.h"
#include "platform/ui/App.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Messages.h"
#include "platform/vb/Cp1252.h"
#include "platform/vb/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QScopeGuard>
#include <utility>

namespace FarmaciaPopular {

using namespace FuncoesDiv;

QString strAutorizacaoFP;

namespace {

QString& pastaDefinidaFP() {
  static QString p;
  return p;
}

const QString kErroPreFP = QStringLiteral(
    "Este procedimento não foi concluido. Erro pode ter ocorrido por conflito de tabelas ou por campo nulo.");

void mensagemFP(const QString& texto, const QString& estilo, const QString& titulo) {
  strMensagem = texto;
  strBotoes = estilo;
  strTitulo = titulo;
  Mensagem();
}

// A failure caught in an exchange: rolled back when a transaction was open, logged, told.
void falhaFP(const std::exception& e, bool emTransacao, const QString& local, const QString& texto,
             const QString& titulo) {
  vb::Err().Set(e);
  if (emTransacao) {
    try {
      cnnBanco.RollbackTrans();
    } catch (...) {
    }
  }
  GravaLogErro(local);
  mensagemFP(texto + QStringLiteral("\n\r") + vb::Err().Description, QStringLiteral("16"), titulo);
}

// Zero-filled to the width; refused (nullopt) when wider or not digits.
std::optional<QString> zerosFP(const QString& valor, int largura) {
  const QString t = valor.trimmed();
  if (t.size() > largura) return std::nullopt;
  for (QChar ch : t)
    if (!ch.isDigit()) return std::nullopt;
  return troca::ZerosEsquerda(t, largura);
}

// A non-negative amount in hundredths, zero-filled; refused when it has more than two
// decimals' worth of precision lost or does not fit.
std::optional<QString> centesimosFP(vb::Currency v, int largura) {
  if (v.sign() < 0) return std::nullopt;
  const qint64 cent = v.round(2, vb::Rounding::HalfEven).raw() / 100;
  return zerosFP(QString::number(cent), largura);
}

QString recusaFP(const QString& campo, const QString& valor) {
  return QStringLiteral("O valor \"%1\" não cabe no campo %2 do arquivo do Farmácia Popular.").arg(valor, campo);
}

// Digits from the start of a field, blanks skipped; none reads 0.
qint64 numeroCampoFP(const QString& campo) {
  qint64 n = 0;
  int i = 0;
  while (i < campo.size() && campo.at(i) == QLatin1Char(' ')) ++i;
  for (; i < campo.size() && campo.at(i).isDigit() && n < 1000000000000000LL; ++i) n = n * 10 + campo.at(i).digitValue();
  return n;
}

const QList<std::pair<QString, QString>> kCodigosPreFP = {
    {QStringLiteral("02S"), QStringLiteral("Solicitação não autorizada. Nenhum medicamento autorizado.")},
    {QStringLiteral("10S"), QStringLiteral("Solicitação não autorizada. Login não informado.")},
    {QStringLiteral("11S"), QStringLiteral("Solicitação não autorizada. Senha não informada.")},
    {QStringLiteral("12S"), QStringLiteral("Solicitação não autorizada. Login ou senha inválido.")},
    {QStringLiteral("13S"), QStringLiteral("Solicitação não autorizada. Farmácia esta ligada a um concentrador.")},
    {QStringLiteral("14S"), QStringLiteral("Solicitação não autorizada. CNPJ do estabelecimento não informado.")},
    {QStringLiteral("15S"), QStringLiteral("Solicitação não autorizada. Estabelecimento não credenciado.")},
    {QStringLiteral("16S"), QStringLiteral("Solicitação não autorizada. CPF do Paciente não Informado.")},
    {QStringLiteral("17S"), QStringLiteral("Solicitação não autorizada. CPF do Paciente inválido.")},
    {QStringLiteral("18S"), QStringLiteral("Solicitação não autorizada. CPF não cadastrado na Receita Ferderal.")},
    {QStringLiteral("19S"), QStringLiteral("Solicitação não autorizada. CRM do médico que emitiu a receita não informado.")},
    {QStringLiteral("20S"), QStringLiteral("Solicitação não autorizada. Sigla do UF CRM do médico que emitiu a receita não informada.")},
    {QStringLiteral("21S"), QStringLiteral("Solicitação não autorizada. Sigla do UF CRM do médico que emitiu a receita inválida.")},
    {QStringLiteral("22S"), QStringLiteral("Solicitação não autorizada. Data da emissão da receita não informada.")},
    {QStringLiteral("23S"), QStringLiteral("Solicitação não autorizada. Data da emissão inválida.")},
    {QStringLiteral("24S"), QStringLiteral("Solicitação não autorizada. Data da emissão superior a 180 dias.")},
    {QStringLiteral("25S"), QStringLiteral("Solicitação não autorizada. Código da solicitação da Farmácia não informado.")},
    {QStringLiteral("26S"), QStringLiteral("Solicitação não autorizada. Lista de medicamentos não informada.")},
    {QStringLiteral("27S"), QStringLiteral("Solicitação não autorizada. Combinação restrita de medicamentos ")},
    {QStringLiteral("28S"), QStringLiteral("Solicitação não autorizada. Campo obrigatório não informado ou inválido em um dos medicamentos.")},
    {QStringLiteral("29S"), QStringLiteral("Solicitação não autorizada. CNPJ do estabelecimento informado é inválido.")},
    {QStringLiteral("30S"), QStringLiteral("Solicitação não autorizada. CRM do médico que emitiu a receita é inválido.")},
    {QStringLiteral("31S"), QStringLiteral("Solicitação não autorizada. Senha não alterada. Para acessar este serviço o usuário deve primeiramente alterar a sua senha. Acesse o cadastro na WEB para fazer isto.")},
    {QStringLiteral("32S"), QStringLiteral("Solicitação não autorizada. Problemas com o cadastro do login e senha. ")},
    {QStringLiteral("33S"), QStringLiteral("Solicitação não autorizada. CNPJ do estabelecimento informado é inexistente")},
    {QStringLiteral("34S"), QStringLiteral("Solicitação não autorizada. Erro no cadastro do concentrador.")},
    {QStringLiteral("35S"), QStringLiteral("Solicitação não autorizada. O usuário concentrador logado não tem permissão para fazer acesso representando o estabelecimento.")},
    {QStringLiteral("36S"), QStringLiteral("Solicitação não autorizada. Erro no cadastro da farmácia.")},
    {QStringLiteral("37S"), QStringLiteral("Solicitação não autorizada. Usuário farmácia logado não tem permissão  para fazer acesso ao programa Fármacia Popular  representando a farmácia informada na solicitação.")},
    {QStringLiteral("38S"), QStringLiteral("Solicitação não autorizada. Estabelecimento inativo.")},
    {QStringLiteral("39S"), QStringLiteral("Solicitação não autorizada. Caractere inválido no campo login. Este campo só pode conter caracteres numéricos.")},
    {QStringLiteral("40S"), QStringLiteral("Solicitação não autorizada. Caractere inválido no campo senha. Este campo só pode conter letras e números.")},
    {QStringLiteral("42S"), QStringLiteral("Solicitação não autorizada. Caractere inválido no campo senha. Caracter inválido no campo CRM. Este campo só pode conter caracteres numéricos.")},
    {QStringLiteral("43S"), QStringLiteral("Solicitação não autorizada. Limite de caracteres para o campo código de solicitação ultrapassado. A quantidade máxima de caracteres para este campo é 15 caracteres.")},
    {QStringLiteral("44S"), QStringLiteral("Solicitação não autorizada. Caracter inválido no campo código da solicitação. Este campo só pode conter caracteres numéricos")},
    {QStringLiteral("45S"), QStringLiteral("Solicitação não autorizada. Não há subsidio definido para o princípio ativo/concentração corrente.")},
    {QStringLiteral("46S"), QStringLiteral("Solicitação não autorizada. Não há referência definida para o príncipio ativo/concentração.")},
    {QStringLiteral("70S"), QStringLiteral("Solicitação não autorizada. Erro ao recuperar a farmácia.")},
    {QStringLiteral("71S"), QStringLiteral("Solicitação não autorizada. Erro ao recuperar os dados do usuário concentrador.")},
    {QStringLiteral("72S"), QStringLiteral("Solicitação não autorizada. Erro ao recuperar os dados do usuário farmácia.")},
    {QStringLiteral("73S"), QStringLiteral("Solicitação não autorizada. Erro ao recuperar o cpf da pessoa.")},
    {QStringLiteral("74S"), QStringLiteral("Solicitação não autorizada. Erro ao obter combinação restrita.")},
    {QStringLiteral("75S"), QStringLiteral("Solicitação não autorizada. Erro ao obter princípios ativos por código de barra.")},
    {QStringLiteral("76S"), QStringLiteral("Solicitação não autorizada. Erro ao obter princípios ativos.")},
    {QStringLiteral("77S"), QStringLiteral("Solicitação não autorizada. Erro ao realizar combinação restrita por período.")},
    {QStringLiteral("78S"), QStringLiteral("Solicitação não autorizada. Erro ao obter combinação restrita.")},
    {QStringLiteral("79S"), QStringLiteral("Solicitação não autorizada. Erro ao obter princípios ativos por código de barra.")},
    {QStringLiteral("80S"), QStringLiteral("Solicitação não autorizada. Erro ao obter pessoa princípio restritivo.")},
    {QStringLiteral("81S"), QStringLiteral("Solicitação não autorizada. Erro ao obter recuperar os dados do medicamento por código de barra.")},
    {QStringLiteral("82S"), QStringLiteral("Solicitação não autorizada. Erro ao criar hash de senha.")},
    {QStringLiteral("83S"), QStringLiteral("Solicitação não autorizada. Erro ao realizar solicitação")},
    {QStringLiteral("84S"), QStringLiteral("Solicitação não autorizada. Erro ao realizar solicitação")},
    {QStringLiteral("85S"), QStringLiteral("Solicitação não autorizada. Erro o cálculo da quantidade autorizada.")},
    {QStringLiteral("86S"), QStringLiteral("Solicitação não autorizada. Erro gerando o número da autorização.")},
    {QStringLiteral("87S"), QStringLiteral("Solicitação não autorizada. Erro ao calcular o valor subsidiado.")},
    {QStringLiteral("88S"), QStringLiteral("Solicitação não autorizada. Erro ao recuperar o medicamento pelo código de barras.")},
    {QStringLiteral("89S"), QStringLiteral("Solicitação não autorizada. Erro ao iniciar transação.")},
    {QStringLiteral("90S"), QStringLiteral("Solicitação não autorizada. Erro ao inserir solicitação.")},
    {QStringLiteral("91S"), QStringLiteral("Solicitação não autorizada. Erro ao inserir solicitação medicamento.")},
    {QStringLiteral("92S"), QStringLiteral("Solicitação não autorizada. Erro ao obter limite do princípio ativo .")},
    {QStringLiteral("93S"), QStringLiteral("Solicitação não autorizada. Erro ao obter concentração do medicamento .")},
    {QStringLiteral("94S"), QStringLiteral("Solicitação não autorizada. Erro ao obter subsidio do medicamento .")},
    {QStringLiteral("95S"), QStringLiteral("Solicitação não autorizada. Erro ao obter referência da concentração .")},
    {QStringLiteral("96S"), QStringLiteral("Não foi possível fazer conexão com o DataSus.")},
    {QStringLiteral("00A"), QStringLiteral("Pré-autorização confirmada com sucesso. Aguardando confirmação do recebimento na 3º. fase para efetivar a venda.")},
    {QStringLiteral("01A"), QStringLiteral("Pré-autorização parcialmente confirmada. Aguardando confirmação do recebimento na 3º. fase para efetivar a venda.")},
    {QStringLiteral("02A"), QStringLiteral("Pré-autorização não confirmada. Nenhum medicamento autorizado.")},
    {QStringLiteral("10A"), QStringLiteral("Pré-autorização não confirmada. Login não informado.")},
    {QStringLiteral("11A"), QStringLiteral("Pré-autorização não confirmada. Senha não informada.")},
    {QStringLiteral("12A"), QStringLiteral("Pré-autorização não confirmada. Login ou senha inválido.")},
    {QStringLiteral("13A"), QStringLiteral("Pré-autorização não confirmada. A farmácia logada não tem  permissão para confirmar o número de autorização informado.")},
    {QStringLiteral("14A"), QStringLiteral("Pré-autorização não confirmada. Código de solicitação da farmácia não informado.")},
    {QStringLiteral("15A"), QStringLiteral("Pré-autorização não confirmada. Código de solicitação da farmácia é inválido ou inexistente.")},
    {QStringLiteral("16A"), QStringLiteral("Pré-autorização não confirmada. Número da autorização não informado.")},
    {QStringLiteral("17A"), QStringLiteral("Pré-autorização não confirmada. Número da autorização não informado ou inexistente.")},
    {QStringLiteral("18A"), QStringLiteral("Pré-autorização não confirmada. Número do cupom fiscal não informado.")},
    {QStringLiteral("19A"), QStringLiteral("Pré-autorização não confirmada. Solictação realizada à mais de 24 horas.")},
    {QStringLiteral("20A"), QStringLiteral("Pré-autorização não confirmada. Código da solictação da Farmácia é inválido ou inexistente.")},
    {QStringLiteral("21A"), QStringLiteral("Pré-autorização não confirmada. Solictação realizada à mais de 24 horas.")},
    {QStringLiteral("22A"), QStringLiteral("Pré-autorização não confirmada. Senha não alterada. Para acessar este serviço o usuário deve primeiramente alterar a sua senha. Acesse o cadastro na WEB para fazer isto.")},
    {QStringLiteral("23A"), QStringLiteral("Pré-autorização não confirmada. Problemas com o cadastro do login e senha. Favor, entrar em contato com o Ministério da Saúde para regularizar o cadastro.")},
    {QStringLiteral("24A"), QStringLiteral("Pré-autorização não confirmada. CNPJ do estabelecimento informado não existente.")},
    {QStringLiteral("25A"), QStringLiteral("Pré-autorização não confirmada. Erro no cadastro do concentrador logado. Favor, entrar em contato com o Ministério da Saúde para regularizar o cadastro.")},
    {QStringLiteral("89A"), QStringLiteral("Pré-Autorização não confirmada.  Erro ao obter os dados da solicitação.")},
    {QStringLiteral("90A"), QStringLiteral("Pré-Autorização não confirmada.  Erro ao realizar confirmação da autorização.")},
    {QStringLiteral("91A"), QStringLiteral("Pré-Autorização não confirmada.  Erro ao realizar confirmação da autorização.")},
    {QStringLiteral("32R"), QStringLiteral("Recebimento não informado. Lista de medicmanetos não informada.")},
    {QStringLiteral("70R"), QStringLiteral("Recebimento não informado. Erro ao criar hash de senha.")},
    {QStringLiteral("71R"), QStringLiteral("Recebimento não informado. Erro ao obter dados da transação.")},
    {QStringLiteral("72R"), QStringLiteral("Recebimento não informado. Erro ao obter usuário farmácia.")},
    {QStringLiteral("73R"), QStringLiteral("Recebimento não informado. Erro no cadastro da farmácia.")},
    {QStringLiteral("74R"), QStringLiteral("Recebimento não informado. Erro no cadastro da farmácia.")},
    {QStringLiteral("75R"), QStringLiteral("Recebimento não informado. Erro ao obter dados da farmácia.")},
    {QStringLiteral("76R"), QStringLiteral("Recebimento não informado. Erro ao obter dados da farmácia.")},
    {QStringLiteral("77R"), QStringLiteral("Recebimento não informado. Erro ao recuperar os dados do usuário concentrador.")},
    {QStringLiteral("78R"), QStringLiteral("Recebimento não informado. Erro ao obter dados da farmácia.")},
    {QStringLiteral("79R"), QStringLiteral("Recebimento não informado. Erro ao obter dados da farmácia.")},
    {QStringLiteral("80R"), QStringLiteral("Recebimento não informado. Erro ao processar o recebimento da confirmação.")},
    {QStringLiteral("81R"), QStringLiteral("Recebimento não informado. Erro ao obter recuperar os dados do medicamento por código de barra.")},
    {QStringLiteral("82R"), QStringLiteral("Recebimento não informado. Erro ao inserir o limite para o controle do princípio limite por CPF.")},
    {QStringLiteral("83R"), QStringLiteral("Recebimento não informado. Erro ao inserir o limite para o controle do princípio limite por CPF.")},
    {QStringLiteral("00RM"), QStringLiteral("Recebimento do medicamento confirmado com sucesso.")},
    {QStringLiteral("02RM"), QStringLiteral("Recebimento do medicamento não confirmado. O limite mês deste princípio ativo foi  ultrapassado.")},
    {QStringLiteral("10RM"), QStringLiteral("Recebimento do medicamento não confirmado. Código de barra não informado.")},
    {QStringLiteral("11RM"), QStringLiteral("Recebimento do medicamento não confirmado.  Quantidade autorizada não informada.")},
    {QStringLiteral("12RM"), QStringLiteral("Recebimento do medicamento não confirmado.  Valor da parcela do Ministério da Saúde não informado.")},
    {QStringLiteral("13RM"), QStringLiteral("Recebimento do medicamento não confirmado.  Valor da parcela do paciente não informado.")},
    {QStringLiteral("14RM"), QStringLiteral("Recebimento do medicamento não confirmado.  Código de barras não consta na lista de medicamentos confirmados.")},
    {QStringLiteral("15RM"), QStringLiteral("Recebimento do medicamento não confirmado.  Quantidade autorizada não confere com os dados enviados no Processo da Pré-Autorização 2º. fase para este medicamento.")},
    {QStringLiteral("16RM"), QStringLiteral("Recebimento do medicamento não confirmado.  Valor da parcela da Ministério da Sáude não confere com os dados enviados no Processo de Confirmação da Pré-Autorização 2º. fase para este medicamento.")},
    {QStringLiteral("17RM"), QStringLiteral("Recebimento do medicamento não confirmado.  Valor da parcela do paciente não confere com os dados enviados no Processo da Pré-Autorização 2º. fase para este medicamento..")},
    {QStringLiteral("18RM"), QStringLiteral("Recebimento do medicamento não confirmado.  Limite mês deste princípio ativo foi ultrapassado.")},
    {QStringLiteral("19RM"), QStringLiteral("Recebimento do medicamento não confirmado.  Dados em um ou mais medicamentos da lista não confere com os enviados no Processo de Confirmação da Pré-Autorização 2º. fase.")},
    {QStringLiteral("20RM"), QStringLiteral("Recebimento do medicamento não confirmado.  Medicamento não faz parte do programa.")},
    {QStringLiteral("21RM"), QStringLiteral("Recebimento do medicamento não confirmado.  Dados da solicitação inválido.")},
    {QStringLiteral("22RM"), QStringLiteral("Recebimento do medicamento não confirmado. Medicamento não consta na lista de medicamentos de autorização.")},
    {QStringLiteral("23RM"), QStringLiteral("Recebimento do medicamento não confirmado.  Medicamento não autorizados no Processo de Confirmação da Pré-Autorização 2º. fase.")},
    {QStringLiteral("00R"), QStringLiteral("Recebimento confirmado com sucesso.")},
    {QStringLiteral("01R"), QStringLiteral("Recebimento parcialmente confirmado.")},
    {QStringLiteral("02R"), QStringLiteral("Recebimento não confirmado.  Nenhum medicamento confirmado.")},
    {QStringLiteral("10R"), QStringLiteral("Recebimento não confirmado.  Login não informado.")},
    {QStringLiteral("11R"), QStringLiteral("Recebimento não confirmado.  Senha não informada.")},
    {QStringLiteral("47S"), QStringLiteral("Solicitação não autorizada. Não é permitida a autorização de anticoncepcionais para pacientes do sexo masculino.")},
};

const QList<std::pair<QString, QString>> kCodigosEstornoFP = {
    {QStringLiteral("00E"), QStringLiteral("Venda através da Farmácia Popular foi cancelada com sucesso.")},
    {QStringLiteral("01E"), QStringLiteral("Estorno parcialmente autorizado.")},
    {QStringLiteral("02E"), QStringLiteral("Estorno não efetuado. Nenhum medicamento estornado.")},
    {QStringLiteral("10E"), QStringLiteral("Estorno não efetuado.  Login não informado.")},
    {QStringLiteral("11E"), QStringLiteral("Estorno não efetuado.  Senha não informada.")},
    {QStringLiteral("12E"), QStringLiteral("Estorno não efetuado.  Login ou Senha inválido")},
    {QStringLiteral("13E"), QStringLiteral("Estorno não efetuado.  Farmácia está ligada a um concentrador.")},
    {QStringLiteral("14E"), QStringLiteral("Estorno não efetuado.  CNPJ estabalecimento não informado.")},
    {QStringLiteral("15E"), QStringLiteral("Estorno não efetuado.  Estabelecimento não credenciado.")},
    {QStringLiteral("16E"), QStringLiteral("Estorno não efetuado.  Número da Autorização não informado.")},
    {QStringLiteral("17E"), QStringLiteral("Estorno não efetuado.  Número da Autorização não pertence ao estabelecimento informado.")},
    {QStringLiteral("18E"), QStringLiteral("Estorno não efetuado.  Lista de medicamento não informada.")},
    {QStringLiteral("19E"), QStringLiteral("Estorno não efetuado.  CNPJ do estabelecimento informado é inválido.")},
    {QStringLiteral("20E"), QStringLiteral("Estorno não efetuado.  Caracter inválido no campo login.  Este campo só pode conter caracteres numéricos.")},
    {QStringLiteral("21E"), QStringLiteral("Estorno não efetuado.  Caracter inválido no campo senha.  Este campo só pode conter letras e numéros.")},
    {QStringLiteral("22E"), QStringLiteral("Estorno não efetuado.  Senha não alterada.  Para acessar este serviço o usuário deve primeiramente alterar a senha. Acesse o cadastrp na Web para fazer isto")},
    {QStringLiteral("23E"), QStringLiteral("Estorno não efetuado.  CNPJ do estabelecimento informado é inexistente.")},
    {QStringLiteral("24E"), QStringLiteral("Estorno não efetuado.  Erro no cadastro do concentrador.")},
    {QStringLiteral("25E"), QStringLiteral("Estorno não efetuado.  O usuário concentrador logado não tem permissão para fazer acesso representando o estabelecimento informado.")},
    {QStringLiteral("26E"), QStringLiteral("Estorno não efetuado.  Erro no cadastro da farmácia.")},
    {QStringLiteral("27E"), QStringLiteral("Estorno não efetuado.  Usuário farmácia logado não tem permissão para fazer acesso ao Programa Farmácia Popular representando a farmácia informada na solicitação.")},
    {QStringLiteral("28E"), QStringLiteral("Estorno não efetuado.  Estabelecimento invativo.")},
    {QStringLiteral("29E"), QStringLiteral("Estorno não efetuado.  Número da Autorização inválido, inexistente ou não confirmada.")},
    {QStringLiteral("30E"), QStringLiteral("Estorno não efetuado.  O estorno não pode ser realizado nesta farmácia pois a solicitação foi realizada em uma farmácia que pertence à outra rede de farmácias.")},
    {QStringLiteral("31E"), QStringLiteral("Estorno não efetuado.  Erro na verificação da Solicitação para estorno.")},
    {QStringLiteral("32E"), QStringLiteral("Estorno não efetuado.  Não há subsídio definido para o princípio ativo/concentração corrente.")},
    {QStringLiteral("33E"), QStringLiteral("Estorno não efetuado.  Problemas com o cadastro do login e senha.")},
    {QStringLiteral("34E"), QStringLiteral("Estorno não efetuado.  Campo obrigatório não informado ou é inválido em um dos medicamentos.")},
    {QStringLiteral("70E"), QStringLiteral("Estorno não efetuado.  Erro ao recuperar a farmácia.")},
    {QStringLiteral("71E"), QStringLiteral("Estorno não efetuado.  Erro ao obter solicitação.")},
    {QStringLiteral("72E"), QStringLiteral("Estorno não efetuado.  Erro ao obter usuário da farmácia.")},
    {QStringLiteral("73E"), QStringLiteral("Estorno não efetuado.  Erro ao no cadastro da farmácia.")},
    {QStringLiteral("74E"), QStringLiteral("Estorno não efetuado.  Erro ao no cadastro da farmácia.")},
    {QStringLiteral("75E"), QStringLiteral("Estorno não efetuado.  Erro ao obter dados da farmácia.")},
    {QStringLiteral("76E"), QStringLiteral("Estorno não efetuado.  Erro ao obter dados da farmácia.")},
    {QStringLiteral("77E"), QStringLiteral("Estorno não efetuado.  Erro ao receuperar os dados do usuário concentrador.")},
};

const QString kTabPreFP = QStringLiteral("spool_farmaciapopularpre");
const QString kTabConfFP = QStringLiteral("spool_farmaciapopularconfirma");
// This session's key in both tables (of one width).
QString chaveFP() { return TrabalhoSessao::Chave(kTabPreFP); }
const QString kTabEstFP = QStringLiteral("spool_farmaciapopularestorno");

// One statement in its own transaction; a failure is rolled back, logged and told.
bool executaFP(const QString& sql, const QVariantList& p, const QString& local) {
  bool aberta = false;
  try {
    cnnBanco.BeginTrans();
    aberta = true;
    Executa(sql, p);
    cnnBanco.CommitTrans();
    return true;
  } catch (const std::exception& e) {
    falhaFP(e, aberta, local, QStringLiteral("Não foi possível gravar as tabelas do Farmácia Popular."),
            QStringLiteral("Farmácia Popular"));
    return false;
  }
}

QString parametroPosicaoFP(int posicao) {
  db::Recordset rs;
  const QString sql = QStringLiteral("select par_descricao from ") + NomeTabela("parametros") +
                      QStringLiteral(" where par_tabela = 2 and par_posicao = ?");
  if (!abretabela(rs, sql, cnnBanco, 1, {QString::number(posicao)})) return {};
  return rs.Eof() ? QString() : NuloTexto(rs.value(0));
}

}  // namespace

// ---- Folder and files

QString PastaCliente() {
  return pastaDefinidaFP().isEmpty() ? ui::App::Relative(QStringLiteral("/../FPopular")) : pastaDefinidaFP();
}
void DefinePastaCliente(const QString& pasta) { pastaDefinidaFP() = pasta; }
QString ArquivoPedido() { return QDir(PastaCliente()).filePath(QStringLiteral("FP_ENV.TXT")); }
QString ArquivoResposta() { return QDir(PastaCliente()).filePath(QStringLiteral("FP_REQ.TXT")); }
QString ArquivoTemporario() { return QDir(PastaCliente()).filePath(QStringLiteral("FP_ENV.TMP")); }

void RetiraArquivos() {
  if (troca::ArquivoExiste(ArquivoPedido())) QFile::remove(ArquivoPedido());
  if (troca::ArquivoExiste(ArquivoResposta())) QFile::remove(ArquivoResposta());
}

// ---- Request records

QString CodigoSolicitacao(const QString& pedido) { return troca::ZerosEsquerda(pedido.trimmed(), 6).left(6); }

Registros MontaPreAutorizacao(const Cabecalho& c, const QList<ItemPedido>& itens) {
  Registros r;
  auto recusa = [&](const QString& campo, const QString& valor) {
    r.erro = recusaFP(campo, valor);
    r.linhas.clear();
    return r;
  };
  const QString login = c.login.trimmed();
  if (login.size() > 10) return recusa(QStringLiteral("Login"), login);
  const auto cnpj = zerosFP(c.cnpj, 14);
  if (!cnpj) return recusa(QStringLiteral("CNPJ"), c.cnpj);
  const QString cpf = c.cpf.trimmed();
  if (cpf.size() != 11) return recusa(QStringLiteral("CPF"), cpf);
  const QString uf = c.uf.trimmed().toUpper();
  if (uf.size() != 2) return recusa(QStringLiteral("UF"), uf);
  const QString pedido = CodigoSolicitacao(c.pedido);
  r.linhas << QStringLiteral("01") + login << QStringLiteral("02") + c.senha
           << QStringLiteral("03") + pedido + *cnpj + cpf + troca::EspacosDireita(c.crm.trimmed(), 6) + uf +
                  c.receita.toString(QStringLiteral("dd/MM/yyyy"));
  for (const ItemPedido& i : itens) {
    const auto produto = zerosFP(i.produto, 13);
    if (!produto) return recusa(QStringLiteral("Código"), i.produto);
    const auto qtd = centesimosFP(i.quantidade, 5);
    if (!qtd) return recusa(QStringLiteral("Quantidade"), i.quantidade.toString());
    const auto preco = centesimosFP(i.preco, 15);
    if (!preco) return recusa(QStringLiteral("Preço"), i.preco.toString());
    const auto poso = centesimosFP(i.posologia, 5);
    if (!poso) return recusa(QStringLiteral("Posologia"), i.posologia.toString());
    r.linhas << QStringLiteral("04") + *produto + *qtd + *preco + *poso;
  }
  return r;
}

Registros MontaConfirmacao(const Cabecalho& c, const QString& datasus) {
  Registros r;
  if (c.login.trimmed().size() > 10) {
    r.erro = recusaFP(QStringLiteral("Login"), c.login);
    return r;
  }
  const QString pedido = CodigoSolicitacao(c.pedido);
  r.linhas << QStringLiteral("01") + c.login.trimmed() << QStringLiteral("02") + c.senha
           << QStringLiteral("05") + pedido + troca::EspacosDireita(datasus, 19) + pedido;
  return r;
}

Registros MontaEstorno(const QString& login, const QString& senha, const QString& cnpj, const QString& datasus,
                       const QList<ItemEstorno>& itens) {
  Registros r;
  auto recusa = [&](const QString& campo, const QString& valor) {
    r.erro = recusaFP(campo, valor);
    r.linhas.clear();
    return r;
  };
  if (login.trimmed().size() > 10) return recusa(QStringLiteral("Login"), login);
  const auto c = zerosFP(cnpj.isEmpty() ? QStringLiteral("0") : cnpj, 14);
  if (!c) return recusa(QStringLiteral("CNPJ"), cnpj);
  r.linhas << QStringLiteral("01") + login.trimmed() << QStringLiteral("02") + senha
           << QStringLiteral("06") + *c + datasus.trimmed();
  for (const ItemEstorno& i : itens) {
    const auto produto = zerosFP(i.produto, 13);
    if (!produto) return recusa(QStringLiteral("Código"), i.produto);
    const auto q = vb::Currency::tryParse(i.qtd.trimmed().isEmpty() ? QStringLiteral("0") : i.qtd);
    const auto qtd = q ? centesimosFP(*q, 5) : std::nullopt;
    if (!qtd) return recusa(QStringLiteral("Quantidade"), i.qtd);
    r.linhas << QStringLiteral("07") + *produto + *qtd;
  }
  return r;
}

bool PoeRequisicao(const QStringList& linhas) {
  QByteArray bytes;
  for (const QString& l : linhas) bytes += vb::toCp1252(l) + "\r\n";
  const QString tmp = ArquivoTemporario();
  if (!troca::GravaPrivado(tmp, bytes)) return false;
  QFile::remove(ArquivoPedido());
  return QFile::rename(tmp, ArquivoPedido());
}

// ---- Reply

QString QuantidadeDeCentesimos(const QString& campo) {
  const vb::Currency q = vb::Currency::fromRaw(numeroCampoFP(campo) * 100);
  return q.toString();
}

QString AutorizacaoCompacta(const QString& datasus) {
  return datasus.mid(0, 3) + datasus.mid(4, 3) + datasus.mid(8, 3) + datasus.mid(12, 3) + datasus.mid(16, 3);
}

Resposta DesmontaResposta(const QStringList& linhas) {
  Resposta r;
  if (linhas.isEmpty()) return r;
  r.primeira = linhas.first();
  r.datasus = r.primeira.mid(305, 19);
  for (int i = 1; i < linhas.size(); ++i) {
    const QString& l = linhas.at(i);
    if (!l.startsWith(QStringLiteral("02"))) continue;
    LinhaMedicamento m;
    m.produto = l.mid(2, 13).trimmed();
    m.qtdAutorizada = QuantidadeDeCentesimos(l.mid(15, 5));
    m.governo = vb::Currency::fromRaw(numeroCampoFP(l.mid(20, 15)) * 100);
    m.paciente = vb::Currency::fromRaw(numeroCampoFP(l.mid(35, 15)) * 100);
    m.codigo = l.mid(50, 4);
    m.texto = l.mid(56, 200).trimmed();
    r.medicamentos << m;
  }
  return r;
}

// ---- Result codes

const QList<std::pair<QString, QString>>& CodigosPreAutorizacao() { return kCodigosPreFP; }
const QList<std::pair<QString, QString>>& CodigosEstorno() { return kCodigosEstornoFP; }

namespace {
std::optional<QString> procuraCodigoFP(const QString& primeira) {
  const QString resto = primeira.mid(2);
  for (const auto& [codigo, mensagem] : kCodigosPreFP) {
    if (codigo == QStringLiteral("47S") ? primeira.startsWith(QStringLiteral("0147S")) : resto.startsWith(codigo))
      return mensagem;
  }
  return std::nullopt;
}
}  // namespace

Julgamento JulgaPreAutorizacao(const QString& primeira) {
  const QString c = primeira.mid(2, 3);
  if (c == QStringLiteral("00S") || c == QStringLiteral("01S")) return {AcaoCodigo::Aceita, {}};
  const auto m = procuraCodigoFP(primeira);
  if (!m) return {AcaoCodigo::Limpa, QStringLiteral("Autorização com erro.")};
  Julgamento j{AcaoCodigo::Limpa, *m};
  const QString resto = primeira.mid(2);
  auto eh = [&](const char* k) { return resto.startsWith(QLatin1String(k)); };
  // The first matching entry decides; a four-character code ("12RM" is not listed) cannot
  // shadow these.
  if (eh("12S") || eh("25S")) j.acao = AcaoCodigo::Mantem;
  else if (eh("16S")) j.acao = AcaoCodigo::LimpaEFocoCPF;
  else if (eh("17S") || eh("18S")) j.acao = AcaoCodigo::FocoCPFELimpa;
  return j;
}

Julgamento JulgaConfirmacao(const QString& primeira) {
  const QString c = primeira.mid(2, 3);
  if (c == QStringLiteral("00A") || c == QStringLiteral("01A")) return {AcaoCodigo::Aceita, {}};
  const auto m = procuraCodigoFP(primeira);
  return {AcaoCodigo::Limpa, m ? *m : QStringLiteral("Autorização com erro.")};
}

JulgamentoEstorno JulgaEstorno(const QString& primeira) {
  const QString c = primeira.mid(2, 3);
  for (const auto& [codigo, mensagem] : kCodigosEstornoFP) {
    if (codigo != c) continue;
    return {codigo == QStringLiteral("00E") ? ResultadoEstorno::Cancelado : ResultadoEstorno::Recusado, mensagem};
  }
  return {};
}

// ---- Work tables

std::optional<QList<LinhaPedido>> LinhasPedido() {
  db::Recordset rs;
  const QString sql = QStringLiteral("select id, prod_codigo, descricao, qtd_solicitada, posologia, preco, pre_c_desc from ") +
                      NomeTabela(kTabPreFP) + QStringLiteral(" where estacao = ? order by id");
  if (!abretabela(rs, sql, cnnBanco, 1, {chaveFP()})) return std::nullopt;
  QList<LinhaPedido> l;
  for (; !rs.Eof(); rs.MoveNext())
    l << LinhaPedido{rs.value(0).toLongLong(), NuloTexto(rs.value(1)), NuloTexto(rs.value(2)), NuloTexto(rs.value(3)),
                     NuloTexto(rs.value(4)), NuloTexto(rs.value(5)), NuloTexto(rs.value(6))};
  return l;
}

bool InsereLinhaPedido(const LinhaPedido& l) {
  return executaFP(QStringLiteral("insert into ") + NomeTabela(kTabPreFP) +
                       QStringLiteral(" (prod_codigo, descricao, qtd_solicitada, posologia, preco, pre_c_desc, estacao) "
                                      "values (?, ?, ?, ?, ?, ?, ?)"),
                   {l.produto, l.descricao, l.qtd, l.posologia, l.preco, QString(), chaveFP()},
                   QStringLiteral("frmFarmaciaPopular.InserirProdutoTabela"));
}

bool ApagaLinhaPedido(qint64 id) {
  return executaFP(QStringLiteral("delete from ") + NomeTabela(kTabPreFP) + QStringLiteral(" where id = ? and estacao = ?"),
                   {id, chaveFP()}, QStringLiteral("frmFarmaciaPopular.grdSpool"));
}

bool EsvaziaPedido() {
  return executaFP(QStringLiteral("delete from ") + NomeTabela(kTabPreFP) + QStringLiteral(" where estacao = ?"),
                   {chaveFP()}, QStringLiteral("frmFarmaciaPopular.Limpa"));
}

bool EsvaziaConfirmados() {
  return executaFP(QStringLiteral("delete from ") + NomeTabela(kTabConfFP) + QStringLiteral(" where estacao = ?"),
                   {chaveFP()}, QStringLiteral("frmFarmaciaPopular.Limpa"));
}

std::optional<QList<LinhaConfirmada>> LinhasConfirmadas() {
  db::Recordset rs;
  const QString sql = QStringLiteral("select id, prod_codigo, descricao, qtd_autorizada, valor_parc_aut_gov, "
                                     "valor_parc_paciente, cod_ret_med, descricao_ret_med, datasus from ") +
                      NomeTabela(kTabConfFP) + QStringLiteral(" where estacao = ? order by id");
  if (!abretabela(rs, sql, cnnBanco, 1, {chaveFP()})) return std::nullopt;
  QList<LinhaConfirmada> l;
  for (; !rs.Eof(); rs.MoveNext()) {
    LinhaConfirmada c;
    c.id = rs.value(0).toLongLong();
    c.produto = NuloTexto(rs.value(1));
    c.descricao = NuloTexto(rs.value(2));
    c.qtd = NuloTexto(rs.value(3));
    c.governo = vb::Currency::tryParse(NuloTexto(rs.value(4)).replace('.', ',')).value_or(vb::Currency());
    c.paciente = vb::Currency::tryParse(NuloTexto(rs.value(5)).replace('.', ',')).value_or(vb::Currency());
    c.codigo = NuloTexto(rs.value(6));
    c.texto = NuloTexto(rs.value(7));
    c.datasus = NuloTexto(rs.value(8));
    l << c;
  }
  return l;
}

bool ApagaLinhaConfirmada(qint64 id) {
  return executaFP(QStringLiteral("delete from ") + NomeTabela(kTabConfFP) + QStringLiteral(" where id = ? and estacao = ?"),
                   {id, chaveFP()}, QStringLiteral("frmFarmaciaPopularMedicamentosAutorizados.grdAutorizado"));
}

std::optional<Totais> TotaisPedido() {
  const auto l = LinhasPedido();
  if (!l) return std::nullopt;
  Totais t;
  for (const LinhaPedido& p : *l) {
    t.bruto += vb::Currency::tryParse(p.preco).value_or(vb::Currency());
    t.desconto += vb::Currency::tryParse(p.precoDesconto).value_or(vb::Currency());
  }
  t.linhas = int(l->size());
  return t;
}

bool FechaRevisao(bool confirma) {
  bool aberta = false;
  try {
    cnnBanco.BeginTrans();
    aberta = true;
    const QString pre = NomeTabela(kTabPreFP), conf = NomeTabela(kTabConfFP);
    Executa(QStringLiteral("delete from ") + pre + QStringLiteral(" where estacao = ? and (prod_codigo is null or prod_codigo not in "
                                                                  "(select prod_codigo from ") +
                conf + QStringLiteral(" where estacao = ? and prod_codigo is not null and cod_ret_med in ('01SM', '00SM')))"),
            {chaveFP(), chaveFP()});
    Executa(QStringLiteral("delete from ") + conf + QStringLiteral(" where estacao = ? and (prod_codigo is null or prod_codigo not in "
                                                                   "(select prod_codigo from ") +
                pre + QStringLiteral(" where estacao = ? and prod_codigo is not null))"),
            {chaveFP(), chaveFP()});
    if (confirma) {
      db::Recordset rs;
      if (!abretabela(rs, QStringLiteral("select prod_codigo, valor_parc_paciente from ") + conf + QStringLiteral(" where estacao = ? order by id"),
                      cnnBanco, 1, {chaveFP()}))
        vb::Err().Raise(vb::ErrDatabase, QStringLiteral("leitura dos medicamentos autorizados"));
      for (; !rs.Eof(); rs.MoveNext()) {
        const QVariant v = rs.value(1);
        const QString texto = v.isNull() ? QString()
                                         : vb::Currency::tryParse(NuloTexto(v).replace('.', ',')).value_or(vb::Currency()).toString();
        Executa(QStringLiteral("update ") + pre + QStringLiteral(" set pre_c_desc = ? where estacao = ? and prod_codigo = ?"),
                {texto, chaveFP(), NuloTexto(rs.value(0))});
      }
    } else {
      Executa(QStringLiteral("delete from ") + conf + QStringLiteral(" where estacao = ?"), {chaveFP()});
    }
    cnnBanco.CommitTrans();
    return true;
  } catch (const std::exception& e) {
    falhaFP(e, aberta, QStringLiteral("frmFarmaciaPopularMedicamentosAutorizados.Unload"),
            QStringLiteral("Não foi possível gravar as tabelas do Farmácia Popular."), QStringLiteral("Farmácia Popular"));
    return false;
  }
}

bool ConcluiPreAutorizacao(bool* algumAutorizado) {
  if (algumAutorizado) *algumAutorizado = false;
  bool aberta = false;
  try {
    const QString pre = NomeTabela(kTabPreFP), conf = NomeTabela(kTabConfFP);
    db::Recordset rs;
    if (!abretabela(rs, QStringLiteral("select count(*) from ") + conf +
                            QStringLiteral(" where estacao = ? and cod_ret_med in ('00SM', '29SM')"),
                    cnnBanco, 1, {chaveFP()}))
      return false;
    const bool algum = rs.value(0).toInt() > 0;
    rs.Close();
    cnnBanco.BeginTrans();
    aberta = true;
    if (algum) {
      // The authorised products now stand in the reply rows.
      Executa(QStringLiteral("delete from ") + pre + QStringLiteral(" where estacao = ? and prod_codigo in (select prod_codigo from ") +
                  conf + QStringLiteral(" where estacao = ? and cod_ret_med in ('00SM', '29SM'))"),
              {chaveFP(), chaveFP()});
      Executa(QStringLiteral("delete from ") + conf + QStringLiteral(" where estacao = ? and (cod_ret_med is null or cod_ret_med <> '00SM')"),
              {chaveFP()});
    } else {
      // Nothing authorised: every request row goes.
      Executa(QStringLiteral("delete from ") + pre + QStringLiteral(" where estacao = ?"), {chaveFP()});
    }
    cnnBanco.CommitTrans();
    if (algumAutorizado) *algumAutorizado = algum;
    return true;
  } catch (const std::exception& e) {
    falhaFP(e, aberta, QStringLiteral("frmFarmaciaPopular.PreAutorizacao"), kErroPreFP,
            QStringLiteral("Erro ao Inserir produtos"));
    return false;
  }
}

// ---- Exchanges

QString LoginPrograma() { return parametroPosicaoFP(1); }

QString SenhaPrograma() {
  const QString v = parametroPosicaoFP(2);
  if (!crypto::EhCifrado(v)) return v;
  return crypto::Decifra(v, crypto::ChaveDeTexto(strChaveCripto));
}

namespace {
// A pre-authorisation reply is whole with its result line (through the authorisation number
// when it accepts) and, when it accepts, a whole medicine line for each of the `medicamentos`
// requested: the client may pause between any two of them, or inside one.
troca::Completa preAutorizacaoCompleta(int medicamentos) {
  return [medicamentos](const QStringList& linhas, bool terminada) {
    if (linhas.isEmpty() || !linhas.first().startsWith(QLatin1String("01"))) return false;
    const QString& primeira = linhas.first();
    const QString codigo = primeira.mid(2, 3);
    const bool aceita = codigo == QLatin1String("00S") || codigo == QLatin1String("01S");
    const bool fim = terminada || linhas.size() > 1;
    if (primeira.size() < 5 || (aceita && primeira.size() < 324 && !fim)) return false;
    // A medicine line is whole once its end is read (its text follows its result code): one
    // paused right after the code still has its text to come.
    int inteiras = 0;
    for (int i = 1; i < linhas.size(); ++i)
      if (linhas.at(i).startsWith(QLatin1String("02"))) {
        if (linhas.at(i).size() < 54 || (i + 1 == linhas.size() && !terminada)) return false;
        ++inteiras;
      }
    return !aceita || inteiras >= medicamentos;
  };
}

// Once the reply is there after the fixed wait, the rest of it may take as long again.
constexpr int kRestoRespostaFPMs = 10000;
}  // namespace

int ProximoPedido() {
  // The complement is the value of the company's and establishment's own row 6/"11<emp><est>".
  const QString compl_ = Param::LeParametro(Param::ComplementoPedido(intEmpresa, intEstab)).trimmed().toUpper();
  return ProximoCodigo(QStringLiteral("pedidos"), QStringLiteral("ped_numero"), QString(),
                       QStringLiteral("emp_codigo = ? and est_codigo = ? and ped_compl = ?"),
                       {intEmpresa, intEstab, compl_});
}

ResultadoPre PreAutoriza(const Cabecalho& c, const Progresso& progresso) {
  ResultadoPre r;
  auto mostra = [&](const QString& t) {
    if (progresso) progresso(t);
  };
  const QString titulo = QStringLiteral("Erro ao Inserir produtos");
  bool aberta = false;
  try {
    mostra(QStringLiteral("Eliminando arquivos FP_ENV e FP_REQ ..."));
    RetiraArquivos();
    troca::AguardaSegundos(2);
    mostra(QStringLiteral("Gerando pré-autorização (FP_ENV) ..."));
    troca::AguardaSegundos(3);
    const auto linhas = LinhasPedido();
    if (!linhas) return r;
    if (linhas->isEmpty()) {
      mensagemFP(QStringLiteral("Não existe nenhum produto para ser autorizado pelo DataSus.\n"), QStringLiteral("48"),
                 QStringLiteral("Insirar produto"));
      return r;
    }
    QList<ItemPedido> itens;
    for (const LinhaPedido& l : *linhas) {
      auto numero = [](const QString& t) { return t.trimmed().isEmpty() ? std::nullopt : vb::Currency::tryParse(t); };
      const auto q = numero(l.qtd), p = numero(l.preco), po = numero(l.posologia);
      if (!q) {
        mensagemFP(QStringLiteral("A Quantidade Solicitada tem que ser numérico e não pode ser nulo."), QStringLiteral("16"), titulo);
        return r;
      }
      if (!p) {
        mensagemFP(QStringLiteral("O Preço tem que ser numérico e não pode ser nulo."), QStringLiteral("16"), titulo);
        return r;
      }
      if (!po) {
        mensagemFP(QStringLiteral("O Valor Posologia tem que ser numérico e não pode ser nulo."), QStringLiteral("16"), titulo);
        return r;
      }
      itens << ItemPedido{l.produto, *q, *p, *po};
    }
    const Registros reg = MontaPreAutorizacao(c, itens);
    if (!reg.ok()) {
      mensagemFP(reg.erro, QStringLiteral("16"), titulo);
      return r;
    }
    if (!PoeRequisicao(reg.linhas)) vb::Err().Raise(vb::ErrPathNotFound, QStringLiteral("Não foi possível gravar ") + ArquivoPedido());
    mostra(QStringLiteral("Arquivo FP_ENV gerado e enviado. Aguardando retorno ..."));
    troca::AguardaSegundos(10);
    if (!troca::ArquivoExiste(ArquivoResposta())) {
      mensagemFP(QStringLiteral("Não houve nenhum arquivo de retono do DataSus. Enviar a Pré-Autorização novamente."),
                 QStringLiteral("16"), titulo);
      mostra(QString());
      r.fim = FimPre::SemResposta;
      return r;
    }
    QStringList bruto;
    const troca::Completa completa = preAutorizacaoCompleta(int(itens.size()));
    const troca::Leitura leitura = troca::LeResposta(ArquivoResposta(), &bruto, completa, kRestoRespostaFPMs);
    // A client that leaves its last line without an end: unchanged to the end of the wait, the
    // reply is whole but for that end.
    if ((leitura != troca::Leitura::Lida && !(leitura == troca::Leitura::Incompleta && completa(bruto, true))) ||
        bruto.isEmpty() ||
        bruto.first().isEmpty())
      vb::Err().Raise(vb::ErrInvalidCall, QStringLiteral("Arquivo de retorno vazio ou incompleto: ") + ArquivoResposta());
    const Resposta resp = DesmontaResposta(bruto);
    r.primeira = resp.primeira;
    r.datasus = resp.datasus;
    cnnBanco.BeginTrans();
    aberta = true;
    Executa(QStringLiteral("delete from ") + NomeTabela(kTabConfFP) + QStringLiteral(" where estacao = ?"), {chaveFP()});
    // A reply line names the product as the request sent it (zero-filled to 13): it gets
    // back the request row's own code, so the later steps match the two tables.
    QHash<QString, QString> codigoPedido;
    for (const LinhaPedido& l : *linhas) codigoPedido.insert(troca::ZerosEsquerda(l.produto.trimmed(), 13), l.produto);
    for (LinhaMedicamento m : resp.medicamentos) {
      m.produto = codigoPedido.value(m.produto, m.produto);
      db::Recordset rs;
      if (!abretabela(rs, QStringLiteral("select prod_descr from ") + NomeTabela("produtos") + QStringLiteral(" where prod_codigo = ?"),
                      cnnBanco, 1, {m.produto}))
        vb::Err().Raise(vb::ErrDatabase, QStringLiteral("leitura de produtos"));
      const QString descr = rs.Eof() ? QString() : NuloTexto(rs.value(0));
      Executa(QStringLiteral("insert into ") + NomeTabela(kTabConfFP) +
                  QStringLiteral(" (prod_codigo, descricao, qtd_autorizada, valor_parc_aut_gov, valor_parc_paciente, "
                                 "cod_ret_med, descricao_ret_med, datasus, estacao) values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {m.produto, descr, m.qtdAutorizada, m.governo, m.paciente, m.codigo, m.texto, resp.datasus, chaveFP()});
    }
    cnnBanco.CommitTrans();
    aberta = false;
    r.julgamento = JulgaPreAutorizacao(resp.primeira);
    if (r.julgamento.acao == AcaoCodigo::Aceita) {
      RetiraArquivos();
      r.fim = FimPre::Aceito;
    } else {
      r.fim = FimPre::Recusado;
    }
    return r;
  } catch (const std::exception& e) {
    falhaFP(e, aberta, QStringLiteral("frmFarmaciaPopular.PreAutorizacao"), kErroPreFP, titulo);
    r.fim = FimPre::Erro;
    return r;
  }
}

FimConfirma Confirma(const Cabecalho& c, const QString& datasus, const Progresso& progresso) {
  const QString titulo = QStringLiteral("Farmácia Popular");
  bool aberta = false;
  try {
    const auto conf = LinhasConfirmadas();
    if (!conf) return FimConfirma::Erro;
    if (conf->isEmpty()) {
      mensagemFP(QStringLiteral("Não existe nenhum produto para ser autorizado pelo DataSus.\n"), QStringLiteral("48"), titulo);
      return FimConfirma::Erro;
    }
    const Registros reg = MontaConfirmacao(c, datasus);
    if (!reg.ok()) {
      mensagemFP(reg.erro, QStringLiteral("16"), titulo);
      return FimConfirma::Erro;
    }
    // The reversal rows come first: whatever becomes of the request, the authorisation it
    // confirms can be reversed.
    const QString pedido = troca::ZerosEsquerda(c.pedido.trimmed(), 6);
    const QDate hoje = ui::clock().now().date();
    cnnBanco.BeginTrans();
    aberta = true;
    for (const LinhaConfirmada& l : *conf)
      Executa(QStringLiteral("insert into ") + NomeTabela(kTabEstFP) +
                  QStringLiteral(" (prod_codigo, datasus, descricao, npedido, qtd, pre_c_desc, data, parc_ms, cpf_benef) "
                                 "values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {l.produto, l.datasus, l.descricao, pedido, l.qtd, l.paciente, QDateTime(hoje, QTime(0, 0)), l.governo,
               c.cpf.trimmed()});
    cnnBanco.CommitTrans();
    aberta = false;
    // The confirmation can be approved: its mark is committed before the request is handed over.
    convenio::Pendencia marca;
    marca.autorizador = convenio::kPendFPopular;
    marca.autorizacao = datasus.trimmed();
    for (const LinhaConfirmada& l : *conf) marca.valor += l.governo + l.paciente;
    marca.arquivo = ArquivoResposta();
    marca.pedido = ArquivoPedido();
    const qint64 idMarca = convenio::MarcaPendencia(cnnBanco, marca);
    if (!idMarca) {
      mensagemFP(QStringLiteral("Não foi possível registrar a confirmação da autorização ") + datasus.trimmed() +
                     QStringLiteral(" antes de enviá-la. Nada foi enviado ao DataSus."),
                 QStringLiteral("16"), titulo);
      return FimConfirma::Erro;
    }
    if (progresso) progresso(QStringLiteral("Solicitando confirmação. Aguardando retorno ..."));
    RetiraArquivos();
    if (!PoeRequisicao(reg.linhas)) {
      convenio::RetiraPendencia(cnnBanco, idMarca);
      vb::Err().Raise(vb::ErrPathNotFound, QStringLiteral("Não foi possível gravar ") + ArquivoPedido());
    }
    // The client's answer to a confirmation is not read; a request still in its folder after
    // the wait was never taken, so nothing was confirmed: it is withdrawn and the cashier told.
    troca::AguardaSegundos(8);
    const bool tomado = !troca::ArquivoExiste(ArquivoPedido());
    RetiraArquivos();
    if (!tomado) convenio::RetiraPendencia(cnnBanco, idMarca);
    else convenio::RegistraAprovacao(cnnBanco, idMarca, QString(), datasus.trimmed());
    if (!tomado) {
      if (progresso) progresso(QString());
      mensagemFP(QStringLiteral("O pedido de confirmação da autorização ") + datasus.trimmed() +
                     QStringLiteral(" não foi recebido pelo DataSus: a autorização não foi confirmada. "
                                    "Confira o programa do DataSus e confirme de novo."),
                 QStringLiteral("16"), titulo);
      return FimConfirma::SemResposta;
    }
    strAutorizacaoFP = AutorizacaoCompacta(datasus);
    if (progresso) progresso(QString());
    mensagemFP(QStringLiteral("Autorização confirmada no DataSus."), QStringLiteral("64"), titulo);
    return FimConfirma::Confirmado;
  } catch (const std::exception& e) {
    falhaFP(e, aberta, QStringLiteral("frmFarmaciaPopular.ConfirmaAutorizacao"),
            QStringLiteral("Não foi possível confirmar a autorização."), titulo);
    RetiraArquivos();
    return FimConfirma::Erro;
  }
}

QString DataSusGuardado(const QString& codigo) {
  const QString c = codigo.trimmed();
  if (c.size() != 15) return c;
  db::Recordset rs;
  if (!abretabela(rs, QStringLiteral("select count(*) from ") + NomeTabela(kTabEstFP) + QStringLiteral(" where datasus = ?"),
                  cnnBanco, 1, {c}) ||
      rs.Eof() || rs.value(0).toInt() > 0)
    return c;
  rs.Close();
  // The 19 characters put their separators at 4, 8, 12 and 16: any character stands there.
  QString padrao;
  for (int i = 0; i < c.size(); ++i) {
    if (i && i % 3 == 0) padrao += QLatin1Char('_');
    const QChar ch = c.at(i);
    if (ch == QLatin1Char('_') || ch == QLatin1Char('%') || ch == QLatin1Char('\\')) padrao += QLatin1Char('\\');
    padrao += ch;
  }
  if (!abretabela(rs, QStringLiteral("select datasus from ") + NomeTabela(kTabEstFP) +
                          QStringLiteral(" where datasus like ? escape '\\' order by id desc"),
                  cnnBanco, 1, {padrao}))
    return c;
  for (; !rs.Eof(); rs.MoveNext()) {
    const QString guardado = NuloTexto(rs.value(0));
    if (guardado.size() == 19 && AutorizacaoCompacta(guardado) == c) return guardado;
  }
  return c;
}

ResultadoEstornoTroca Estorna(const QString& login, const QString& senha, const QString& cnpj, const QString& codigo) {
  ResultadoEstornoTroca r;
  bool aberta = false;
  const QString datasus = DataSusGuardado(codigo);
  r.datasus = datasus;
  try {
    db::Recordset rs;
    if (!abretabela(rs, QStringLiteral("select prod_codigo, qtd from ") + NomeTabela(kTabEstFP) +
                            QStringLiteral(" where datasus = ? order by id"),
                    cnnBanco, 1, {datasus})) {
      r.erro = QStringLiteral("os produtos da autorização não puderam ser lidos");
      return r;
    }
    QList<ItemEstorno> itens;
    for (; !rs.Eof(); rs.MoveNext()) itens << ItemEstorno{NuloTexto(rs.value(0)), NuloTexto(rs.value(1))};
    rs.Close();
    const Registros reg = MontaEstorno(login, senha, cnpj, datasus, itens);
    if (!reg.ok()) {
      r.erro = reg.erro;
      return r;
    }
    RetiraArquivos();
    if (!PoeRequisicao(reg.linhas)) {
      r.erro = QStringLiteral("não foi possível gravar ") + ArquivoPedido();
      return r;
    }
    r.enviado = true;
    troca::AguardaSegundos(10);
    QString primeira;
    if (troca::ArquivoExiste(ArquivoResposta())) {
      QStringList bruto;
      if (troca::LeResposta(ArquivoResposta(), &bruto, troca::RegistroFixo(5, 5), kRestoRespostaFPMs) == troca::Leitura::Lida &&
          !bruto.isEmpty())
        primeira = bruto.first();
      else
        r.ilegivel = true;
    } else {
      r.semResposta = true;
    }
    r.julgamento = JulgaEstorno(primeira);
    if (r.julgamento.resultado == ResultadoEstorno::Cancelado) {
      cnnBanco.BeginTrans();
      aberta = true;
      Executa(QStringLiteral("delete from ") + NomeTabela(kTabEstFP) + QStringLiteral(" where datasus = ?"), {datasus});
      cnnBanco.CommitTrans();
      aberta = false;
      // Reversed, from whichever window: no confirmation's mark of it is left to settle.
      convenio::AprovacaoDesfeita(cnnBanco, convenio::kPendFPopular, datasus);
    }
    RetiraArquivos();
    return r;
  } catch (const std::exception& e) {
    // Not sent: the caller names the authorisation with the reason.
    if (!r.enviado) {
      vb::Err().Set(e);
      GravaLogErro(QStringLiteral("frmFarmaciaPopularEstorno.Estornar"));
      r.erro = vb::Err().Description;
      RetiraArquivos();
      return r;
    }
    falhaFP(e, aberta, QStringLiteral("frmFarmaciaPopularEstorno.Estornar"),
            QStringLiteral("Não foi possível concluir o estorno da autorização ") + datasus.trimmed() + QLatin1Char('.'),
            QStringLiteral("Erro - Farmácia Popular"));
    RetiraArquivos();
    r.julgamento = {};
    return r;
  }
}

}  // namespace FarmaciaPopular

// ---- What the sale screens use

namespace FarmaciaPopular {

std::optional<QStringList> ItensConfirmados() {
  const auto l = LinhasConfirmadas();
  if (!l) return std::nullopt;
  QStringList codigos;
  for (const LinhaConfirmada& c : *l) codigos << c.produto;
  return codigos;
}

void EsvaziaTrabalho() {
  EsvaziaPedido();
  EsvaziaConfirmados();
}

QString TomaAutorizacao() { return std::exchange(strAutorizacaoFP, QString()); }

namespace {
// The authorisation as the messages name it: the facts given, completed by its mark.
convenio::Pendencia aprovacaoFP(const QString& datasus, convenio::Pendencia fatos) {
  fatos.autorizador = convenio::kPendFPopular;
  fatos.autorizacao = datasus.trimmed();
  return convenio::AprovacaoEmJogo(cnnBanco, fatos);
}

QString motivoNaoEnviado(const QString& erro) { return QStringLiteral("o estorno não pôde ser enviado: ") + erro; }

// Why a reversal left the authorisation standing.
QString motivoEstorno(const ResultadoEstornoTroca& r) {
  return !r.enviado       ? motivoNaoEnviado(r.erro)
         : r.semResposta  ? QStringLiteral("o DataSus não respondeu ao estorno")
         : !r.julgamento.mensagem.isEmpty() ? QStringLiteral("o estorno foi recusado: ") + r.julgamento.mensagem.trimmed()
                                            : QStringLiteral("o estorno não teve resposta legível");
}
}  // namespace

QString AvisoEstornoNaoEnviado(const QString& datasus, const QString& erro) {
  return convenio::TextoPendente(aprovacaoFP(datasus, {}), motivoNaoEnviado(erro));
}

bool EstornaAutorizacao(const QString& codigo, const convenio::Pendencia& fatos) {
  const QString cnpj = FuncoesDiv::LeParametro(6, QStringLiteral("129"), true, QString());
  const ResultadoEstornoTroca r = Estorna(LoginPrograma(), SenhaPrograma(), cnpj, codigo);
  const QString datasus = r.datasus;
  // Named before the reversal's outcome lets its mark go.
  const convenio::Pendencia p = aprovacaoFP(datasus, fatos);
  const QString titulo = QStringLiteral("Erro - Farmácia Popular");
  if (r.enviado && r.julgamento.resultado == ResultadoEstorno::Cancelado) return true;
  // The sale was not recorded: the cashier learns which authorisation still stands, after the
  // programme's own words.
  const QString antes = !r.enviado       ? QString()
                        : r.semResposta  ? QStringLiteral("O DataSus não enviou nenhum arquivo de retorno.")
                        : !r.julgamento.mensagem.isEmpty() ? r.julgamento.mensagem
                                                           : QStringLiteral("Autorização com erro.");
  convenio::AvisaPendente(p, motivoEstorno(r), antes, !r.enviado || r.semResposta ? titulo : QString());
  return false;
}

convenio::DesfechoPendencia DesfazPendente(const convenio::Pendencia& p) {
  convenio::DesfechoPendencia d;
  // A confirmation the client never took confirmed nothing.
  if (p.situacao == QLatin1String("E") && !p.pedido.isEmpty() && troca::RetiraRequisicao(p.pedido)) {
    d.estado = convenio::DesfechoPendencia::NadaValeu;
    return d;
  }
  // The reversal goes to the client's folder the confirmation went to.
  const QString pasta = PastaCliente();
  const auto restaura = qScopeGuard([&] { DefinePastaCliente(pasta); });
  if (!p.pedido.isEmpty()) DefinePastaCliente(QFileInfo(p.pedido).path());
  const QString cnpj = FuncoesDiv::LeParametro(6, QStringLiteral("129"), true, QString());
  const ResultadoEstornoTroca r = Estorna(LoginPrograma(), SenhaPrograma(), cnpj, p.autorizacao);
  if (r.julgamento.resultado == ResultadoEstorno::Cancelado) {
    d.estado = convenio::DesfechoPendencia::Desfeita;
    return d;
  }
  d.motivo = motivoEstorno(r);
  return d;
}

}  // namespace FarmaciaPopular
