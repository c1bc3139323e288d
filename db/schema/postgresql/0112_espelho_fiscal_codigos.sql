-- The code columns of the fiscal-record mirror, handed by sequences: the stations' sales
-- write their coupons' rows at once, and none may take a code another one's open sale holds.
create sequence vesk_reserva_nfp_e14_st_codigo;
select setval('vesk_reserva_nfp_e14_st_codigo', coalesce((select max(st_codigo) from nfp_e14), 0) + 1, false);
create sequence vesk_reserva_nfp_e15_it_codigo;
select setval('vesk_reserva_nfp_e15_it_codigo', coalesce((select max(it_codigo) from nfp_e15), 0) + 1, false);
create sequence vesk_reserva_nfp_e21_fp_codigo;
select setval('vesk_reserva_nfp_e21_fp_codigo', coalesce((select max(fp_codigo) from nfp_e21), 0) + 1, false);
create sequence vesk_reserva_nfp_e16_de_codigo;
select setval('vesk_reserva_nfp_e16_de_codigo', coalesce((select max(de_codigo) from nfp_e16), 0) + 1, false);
create sequence vesk_reserva_nfp_e01_ie_codigo;
select setval('vesk_reserva_nfp_e01_ie_codigo', coalesce((select max(ie_codigo) from nfp_e01), 0) + 1, false);
create sequence vesk_reserva_nfp_e02_ic_codigo;
select setval('vesk_reserva_nfp_e02_ic_codigo', coalesce((select max(ic_codigo) from nfp_e02), 0) + 1, false);
