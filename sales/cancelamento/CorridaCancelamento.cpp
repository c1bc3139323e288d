// The list's statement and the run over the marked orders.

#include "sales/cancelamento/CorridaCancelamento.h"

#include "authorisers/AutorizadorConvenio.h"
#include "authorisers/DesfazAutorizacao.h"
#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/regras/Regras_Caixa.h"
#include "platform/db/Connection.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Messages.h"
#include "platform/vb/Error.h"
#include "sales/deliveries/EstadoEntrega.h"
#include "sales/posting/EstornoVenda.h"

#include <QSqlQuery>

#include <exception>
#include <optional>

namespace cancelamento {

namespace {

const QString kCorridaFalha = QStringLiteral("Não foi possível realizar a reativação!");

QString corridaTabela(const char* t) { return FuncoesDiv::NomeTabela(QString::fromLatin1(t)); }

convenio::AutorizacaoVenda corridaCartao(const vendas::ChavePedido& k) {
  convenio::AutorizacaoVenda a;
  QSqlQuery q = cnnBanco.Run("select pos_numero, ped_cartao, ped_autorizacao, ped_total from" + corridaTabela("pedidos") +
                                 "where emp_codigo = ? and est_codigo = ? and ped_numero = ? and ped_compl = ?",
                             {int(k.emp_codigo), int(k.est_codigo), k.ped_numero, k.ped_compl.toUpper()});
  if (!q.next()) return a;
  a.pos_numero = q.isNull(0) ? QVariant() : q.value(0);
  a.ped_cartao = q.value(1).toString();
  a.ped_autorizacao = q.value(2).toString();
  a.ped_total = q.isNull(3) ? vb::Currency() : vb::Currency(cnnBanco.fromDb(q.value(3), false).toDouble());
  a.notaFiscal = true;
  return a;
}

void corridaFalha(const QString& razao) {
  FuncoesDiv::GravaLogErro(QStringLiteral("frmvenCancelaNF.cmdconfirma_click"));
  FuncoesDiv::MensagemStatus(QString());
  ui::MsgBox(kCorridaFalha + QLatin1Char('\r') + razao, ui::Critical, QStringLiteral("Erro"));
}

// A notice kept for after the commit: nobody holds the order's locks while a person reads it.
struct AvisoCorrida {
  QString texto;
  int estilo = 0;
  QString titulo;
};

// The card step's outcome, as the notice to tell once committed; false when it failed (no
// answer, or it could not be asked).
bool corridaAvisaCartao(const convenio::AutorizacaoVenda& a, const convenio::ResultadoDesfaz& r, QString* razao,
                        std::optional<AvisoCorrida>& aviso) {
  using convenio::Desfazimento;
  const bool comunix = a.pos_numero.toInt() == 99;
  switch (r.estado) {
    case Desfazimento::NadaAFazer:
    case Desfazimento::Inativo:  // told already; the order goes on to its receipt and commit
      return true;
    case Desfazimento::Feito:
      if (comunix)
        aviso = AvisoCorrida{QStringLiteral("Cancelamento da venda feita pelo convênio (COMUNIX) realizada com sucesso!") +
                                 QStringLiteral("\n\r\n\r") + QStringLiteral("Número da autorização do cancelamento ==> ") +
                                 r.autorizacao,
                             ui::Information, QStringLiteral("Cancelamento")};
      return true;
    case Desfazimento::Recusado:
      if (comunix)
        aviso = AvisoCorrida{QStringLiteral("Não foi possível realizar o cancelamento no Comunix"), ui::Exclamation,
                             QStringLiteral("Cancelamento")};
      else
        aviso = AvisoCorrida{r.mensagem + QLatin1Char('\r') +
                                 QStringLiteral("ATENÇÃO !!! Autorização gerada porém não foi possível o cancelamento da mesma."),
                             ui::Critical, QStringLiteral("Gera Autorização")};
      return true;
    case Desfazimento::SemResposta:
      *razao = r.erro;
      return false;
  }
  return true;
}

}  // namespace

ConsultaPedidos SqlListaPedidos(const FiltroPedidos& f) {
  ConsultaPedidos c;
  c.sql = QStringLiteral(
              "select p.ped_nf, p.ped_serienf, p.ped_total, p.ped_emissao, p.ped_entrega, c.cf_nome, c.cf_cidadeent,"
              " c.cf_ufent, p.cf_docto, p.col_codigo, p.cpr_num, p.emp_codigo, p.ped_obs, p.ped_numero, p.ped_compl,"
              " p.rec_docto, p.movto_seq, p.login_id, coalesce(nullif(p.ped_nf, 0), p.ped_numero) as ped_nf_lista"
              " from") +
          corridaTabela("pedidos") + "p left join" + corridaTabela("clifor") +
          "c on c.cf_docto = p.cf_docto where p.emp_codigo = ? and p.est_codigo = ? and p.ped_status = 2";
  c.valores = {int(intEmpresa), int(intEstab)};
  if (f.rota.isValid() && !f.rota.isNull() && !f.rota.toString().trimmed().isEmpty()) {
    c.sql += " and exists (select 1 from" + corridaTabela("rotas_detalhe") +
             "r where r.emp_codigo = ? and r.rot_codigo = ? and c.cf_cepent between r.rot_cepini and r.rot_cepfim)";
    c.valores << int(intEmpresa) << f.rota;
  }
  if (!f.cidade.trimmed().isEmpty()) {
    c.sql += QStringLiteral(" and upper(c.cf_cidadeent) like ?");
    c.valores << f.cidade.trimmed().toUpper() + QLatin1Char('%');
  }
  if (!f.uf.trimmed().isEmpty()) {
    c.sql += QStringLiteral(" and c.cf_ufent = ?");
    c.valores << f.uf.trimmed().toUpper();
  }
  // A day's orders whatever their time.
  const auto dia = [&c](const char* coluna, const std::optional<QDate>& d) {
    if (!d || !d->isValid()) return;
    c.sql += QStringLiteral(" and p.%1 >= ? and p.%1 < ?").arg(QString::fromLatin1(coluna));
    c.valores << QDateTime(*d, QTime(0, 0)) << QDateTime(d->addDays(1), QTime(0, 0));
  };
  dia("ped_emissao", f.emissao);
  dia("ped_entrega", f.entrega);
  if (f.nfInicial > 0 && f.nfFinal > 0) {
    c.sql += QStringLiteral(" and p.ped_nf between ? and ?");
    c.valores << f.nfInicial << f.nfFinal;
  }
  if (!f.serie.trimmed().isEmpty()) {
    c.sql += QStringLiteral(" and upper(p.ped_serienf) = ?");
    c.valores << f.serie.trimmed().toUpper();
  }
  c.sql += QStringLiteral(" order by p.ped_nf, p.ped_numero, p.ped_compl");
  return c;
}

FimCorrida ExecutaCorrida(const QList<PedidoMarcado>& pedidos, const OpcoesCorrida& o) {
  convenio::AutorizadorConvenio& autorizador = o.autorizador ? *o.autorizador : convenio::Autorizador();
  FuncoesDiv::Progresso(0);
  const bool exigeCaixa = FuncoesDiv::LeParametro(0, QStringLiteral("13"), false, QString()).trimmed() == "S";
  int feitos = 0;
  for (const PedidoMarcado& p : pedidos) {
    const QString login = p.login_id.trimmed();
    vendas::CancelamentoVenda c;
    c.pedido = {intEmpresa, intEstab, p.ped_numero, p.ped_compl};
    c.status = o.cancela ? 3 : 1;
    c.motivo = o.motivo;
    c.login = strUsuario;
    c.dataAlteracao = ui::clock().today();
    bool pula = false;
    if (exigeCaixa) {
      try {
        // The reversal's money leaves the seller's drawer of today, whatever others stand open.
        const auto caixa = Regras_Caixa::LeCaixaDaVenda(cnnBanco, intEmpresa, login, c.dataAlteracao);
        if (!caixa) {
          FuncoesDiv::Progresso(101);
          return FimCorrida::Falhou;
        }
        if (!caixa->aberto) {
          QString texto = QStringLiteral("O pedido Nº. ") + QString::number(p.ped_numero) +
                          QStringLiteral("  não pode ser cancelado pois o caixa do(a) ") + login +
                          QStringLiteral(" não esta aberto!");
          if (const QString outro = Regras_Caixa::CaixaDeOutroDia(*caixa, QStringLiteral("O cancelamento"),
                                                                  QStringLiteral("cancele o pedido de novo"));
              !outro.isEmpty())
            texto += QStringLiteral("\n\n") + outro;
          ui::MsgBox(texto, 38, QStringLiteral("Cancelamento de pedidos"));
          pula = true;
        }
      } catch (const vb::Error& e) {
        corridaFalha(e.description());
        FuncoesDiv::Progresso(101);
        return FimCorrida::Falhou;
      }
    }
    if (!pula) {
      c.guardaNota = FuncoesDiv::LeParametro(0, QStringLiteral("11"), true, QString()).trimmed() == "S";
      // The card step's own notices come once the order's transaction is committed or undone.
      ui::AvisosAdiados avisos([] { return cnnBanco.transactionLevel() > 0; });
      cnnBanco.BeginTrans();
      bool revertido = false;
      QString razao;
      try {
        switch (vendas::CancelaVenda(cnnBanco, c)) {
          case vendas::DesfechoCancelamento::Feito:
            revertido = true;
            // Its delivery, known to the desk: a pending one is cancelled with it, one on its
            // way refuses the cancellation.
            if (o.cancela &&
                entregas::CancelaEntregaDaVenda(cnnBanco, {c.pedido.emp_codigo, c.pedido.est_codigo, c.pedido.ped_numero,
                                                           c.pedido.ped_compl.toUpper()},
                                                strUsuario, c.motivo) == entregas::EntregaDaVenda::EmTransito) {
              revertido = false;
              razao = QStringLiteral("O pedido Nº. %1 tem uma entrega em trânsito: retorne a entrega no Controle de "
                                     "Entregas antes de cancelar o pedido.")
                          .arg(p.ped_numero);
            }
            break;
          case vendas::DesfechoCancelamento::NaoEncontrado:
            razao = QStringLiteral("O pedido Nº. %1 não foi encontrado.").arg(p.ped_numero);
            break;
          case vendas::DesfechoCancelamento::NaoConfirmado:
            razao = QStringLiteral("O pedido Nº. %1 não está mais confirmado.").arg(p.ped_numero);
            break;
        }
      } catch (const vb::Error& e) {
        razao = e.description();
      } catch (const std::exception& e) {
        razao = QString::fromUtf8(e.what());
      }
      if (!revertido) {
        cnnBanco.RollbackTrans();
        corridaFalha(razao);
        FuncoesDiv::Progresso(101);
        return FimCorrida::Falhou;
      }
      // From here the order's reversal is complete: it is committed whatever follows.
      bool cartaoOk = true;
      std::optional<AvisoCorrida> aviso;
      try {
        const convenio::AutorizacaoVenda a = corridaCartao(c.pedido);
        cartaoOk = corridaAvisaCartao(a, convenio::DesfazAutorizacao(autorizador, cnnBanco, intEmpresa, intEstab, a),
                                      &razao, aviso);
        if (cartaoOk && o.comprovante) o.comprovante(p);
      } catch (const vb::Error& e) {
        cartaoOk = false;
        razao = e.description();
      } catch (const std::exception& e) {
        cartaoOk = false;
        razao = QString::fromUtf8(e.what());
      }
      try {
        cnnBanco.CommitTrans();
      } catch (const vb::Error& e) {
        if (cnnBanco.transactionLevel() > 0) cnnBanco.RollbackTrans();
        corridaFalha(e.description());
        FuncoesDiv::Progresso(101);
        return FimCorrida::Falhou;
      }
      if (aviso) ui::MsgBox(aviso->texto, aviso->estilo, aviso->titulo);
      if (!cartaoOk) {
        corridaFalha(razao);
        FuncoesDiv::Progresso(101);
        return FimCorrida::Falhou;
      }
    }
    ++feitos;
    FuncoesDiv::Progresso(double(feitos) * 100 / pedidos.size());
  }
  ui::MsgBox(QStringLiteral("Pedidos reativados com sucesso!"), ui::Information, QStringLiteral("Reativação de Pedidos"));
  FuncoesDiv::MensagemStatus(QString());
  FuncoesDiv::Progresso(101);
  return FimCorrida::Concluida;
}

}  // namespace cancelamento
