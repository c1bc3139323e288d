// set-up tool
int main(){return 0;}
