#include "sales/counter/LiberacaoVenda.h"

#include "common/FuncoesDiv.h"
#include "common/ParamChaves.h"
#include "common/Sessao.h"
#include "customers/ZeltoBrumo.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Modals.h"
#include "platform/vb/Variant.h"
#include "sales/posting/RegrasPagamento.h"
#include "sales/posting/RegrasVenda.h"
#include "sales/dialogos/frmvenSenha.h"

#include <QDialog>

namespace LiberacaoVenda {

namespace {

// The password window (accepted only on the right password); a refusal empties the asking
// window's customer.
bool liberacaoSenha(QWidget* janela, const std::function<void()>& limpaCliente) {
  objFormAtivo = janela;
  bool liberada = false;
  {
    frmvenSenha senha;
    liberada = ui::modals().exec(senha) == QDialog::Accepted;
  }
  if (liberada) return true;
  if (limpaCliente) limpaCliente();
  return false;
}

std::function<void()> liberacaoLimpaSeletor(ZeltoBrumo* cliente) {
  return [cliente] { cliente->setDocto(QString()); };
}

}  // namespace

bool ChecaLimite(const QString& docto, const RegrasPagamento::OpcoesLimite& opcoes) {
  if (Param::LeParametro(Param::AvisoDebitosVenda) == QLatin1String("N")) return false;
  const bool testa = Param::LeParametro(Param::BloqueioLimiteCredito) == QLatin1String("S");
  if (docto.isEmpty()) return false;
  const auto r = RegrasPagamento::LeLimite(docto, testa, ui::clock().today(), opcoes);
  for (const QString& m : r.mensagens) {
    strMensagem = m;
    strBotoes = QStringLiteral("48");
    strTitulo = QStringLiteral("Rezeza");
    FuncoesDiv::Mensagem();
  }
  return r.bloqueia;
}

decltype(vendas::GanchosVenda::limiteCredito) RejulgaLimite(const QString& docto,
                                                            const RegrasPagamento::OpcoesLimite& opcoes) {
  if (docto.isEmpty() || Param::LeParametro(Param::AvisoDebitosVenda) == QLatin1String("N") ||
      Param::LeParametro(Param::BloqueioLimiteCredito) != QLatin1String("S"))
    return {};
  return [docto, opcoes](db::Connection&, const vendas::VendaDocumento&) -> std::optional<QString> {
    const auto r = RegrasPagamento::LeLimite(docto, true, ui::clock().today(), opcoes);
    if (!r.bloqueia) return std::nullopt;
    return r.mensagens.isEmpty() ? QString() : r.mensagens.last();
  };
}

bool LiberaCredito(QWidget* janela, bool bloqueado, const std::function<void()>& limpaCliente) {
  return !bloqueado || liberacaoSenha(janela, limpaCliente);
}

bool LiberaCredito(QWidget* janela, ZeltoBrumo* cliente, bool bloqueado) {
  return LiberaCredito(janela, bloqueado, liberacaoLimpaSeletor(cliente));
}

bool ConsisteCadastro(QWidget* janela, ZeltoBrumo* cliente, bool* incompleto) {
  return ConsisteCadastro(janela, cliente->Docto(), liberacaoLimpaSeletor(cliente), incompleto);
}

bool ConsisteCadastro(QWidget* janela, const QString& docto, const std::function<void()>& limpaCliente,
                      bool* incompleto) {
  using namespace FuncoesDiv;
  if (incompleto) *incompleto = false;
  if (Param::LeParametro(Param::AvisoCadastroIncompleto) != QLatin1String("S")) return true;
  db::Recordset rs;
  if (!abretabela(rs,
                  QStringLiteral("select cf_docto, cf_insest, cf_renda from ") + NomeTabela("clifor") +
                      QStringLiteral(" where cf_docto = ?"),
                  cnnBanco, 1, {docto}))
    return false;
  if (rs.Eof()) return true;
  const QString insest = NuloTexto(rs.value("cf_insest")).trimmed();
  const QVariant renda = rs.value("cf_renda");
  const bool semRenda = vb::IsNull(renda) || renda.toString().trimmed().isEmpty() || RegrasVenda::Num(renda).isZero();
  const QString digitos = docto.mid(0, 3) + docto.mid(4, 3) + docto.mid(8, 1);
  const bool falta = insest.isEmpty() || semRenda || digitos == QLatin1String("0000000");
  if (incompleto) *incompleto = falta;
  if (!falta) return true;
  strMensagem = QStringLiteral("O cadastro do cliente esta Incompleto CGC, RG, Renda ou CPF incorreto, favor alterar o registro!");
  strBotoes = QStringLiteral("16");
  strTitulo = QStringLiteral("Rezeza");
  Mensagem();
  return liberacaoSenha(janela, limpaCliente);
}

}  // namespace LiberacaoVenda
