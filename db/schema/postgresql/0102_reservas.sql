-- Internal indexes nobody sees, taken by several stations without waiting on each other:
-- a sequence hands each station its own, and a rolled-back sale leaves a gap.
create sequence vesk_reserva_mov_estoque_est_indice;
select setval('vesk_reserva_mov_estoque_est_indice', coalesce((select max(est_indice) from mov_estoque), 0) + 1, false);
create sequence vesk_reserva_estoque_est_docto;
select setval('vesk_reserva_estoque_est_docto', coalesce((select max(est_docto) from estoque), 0) + 1, false);
